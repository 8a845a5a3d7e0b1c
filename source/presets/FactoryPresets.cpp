#include "FactoryPresets.h"

const std::vector<FactoryPreset>& factoryPresets()
{
    static const std::vector<FactoryPreset> table { { "Flat", "TARGETS", 0, {} } };
    return table;
}
