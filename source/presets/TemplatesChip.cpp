#include "TemplatesChip.h"

namespace velm::torval::ui
{
    TemplatesChip::TemplatesChip (TorvalProcessor& p, velm::torval::Module m, int)
        : MenuChip ("TEMPLATES", 120),
          processor (p),
          module (m)
    {
        setTooltip ("Set this module only: factory templates, yours, or save the current one");
        onClick = [] {}; // the template menu comes with the template files
    }

    TemplatesChip::~TemplatesChip()
    {
        fileChooser.reset();
    }
}
