/*
 * Builds the labels of undo steps: parameterSnapshot records normalised values in parameter order,
 * and after a gesture gestureLabel compares those with the current values to name what moved.
 */
#include "GestureNaming.h"

#include <cmath>

namespace velm::torval::ui
{
    std::vector<float> parameterSnapshot (const juce::Array<juce::AudioProcessorParameter*>& parameters)
    {
        std::vector<float> values;
        values.reserve ((size_t) parameters.size());
        for (auto* p : parameters)
            values.push_back (p->getValue());
        return values;
    }

    juce::String gestureLabel (const juce::Array<juce::AudioProcessorParameter*>& parameters,
                               const std::vector<float>& before)
    {
        // Only indices both hold are compared, so a parameter list longer than the snapshot
        // ignores the extra ones.
        const int n = juce::jmin (parameters.size(), (int) before.size());
        int first = -1, changed = 0;
        for (int i = 0; i < n; ++i)
        {
            // Differences of 1e-6 or less count as unchanged.
            if (std::abs (parameters[i]->getValue() - before[(size_t) i]) > 1.0e-6f)
            {
                if (first < 0)
                    first = i;
                ++changed;
            }
        }

        if (changed == 0)
            return "CHANGE";

        // A parameter's text functions may ignore the length asked for: the cut is made here.
        auto* p = parameters[first];
        const auto name = p->getName (40).substring (0, 40).toUpperCase();
        // The first changed parameter names the label: three changed parameters give NAME + " + 2
        // MORE".
        if (changed > 1)
            return name + " + " + juce::String (changed - 1) + " MORE";

        const auto valueText = [p] (float v) { return p->getText (v, 24).substring (0, 24).trim(); };
        // The old value is the snapshot's, shown in the parameter's own text, next to its current
        // text.
        return name + "  " + valueText (before[(size_t) first]) + " > " + valueText (p->getValue());
    }
}
