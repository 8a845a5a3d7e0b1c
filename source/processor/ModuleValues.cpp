#include "TorvalProcessor.h"

#include "ModuleTables.h"
#include "ParamHelpers.h"

#include <cmath>

void TorvalProcessor::applyModuleValues (int module, const std::vector<ParamValue>& values, const juce::String& name)
{
    if ((unsigned) module >= (unsigned) velm::torval::numModules)
        return;

    for (auto& s : suggestions)
        s.auditioning = false;

    for (const auto& id : moduleParamIds (module))
    {
        auto* param = apvts.getParameter (id);
        if (param == nullptr)
            continue;

        // The last entry for the ID wins; one that is not a finite number counts as absent.
        auto value = param->convertFrom0to1 (param->getDefaultValue());
        for (const auto& v : values)
            if (v.id == id && std::isfinite (v.value))
                value = v.value;

        ParamHelpers::setWithGesture (*param, value);
    }

    statusMessage = juce::String (moduleNames[module]) + ": " + name;
}
