#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

#include "processor/ModuleTables.h"
#include "ui/controls/MenuChip.h"

class TorvalProcessor;

namespace velm::torval::ui
{
    // A module's TEMPLATES chip. Its menu of templates is not built yet: a click does nothing.
    class TemplatesChip : public MenuChip
    {
    public:
        TemplatesChip (TorvalProcessor& processor, velm::torval::Module module, int unused);
        ~TemplatesChip() override;

        TorvalProcessor& processor;
        velm::torval::Module module;
        std::unique_ptr<juce::FileChooser> fileChooser;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TemplatesChip)
    };
}
