#pragma once

#include <juce_core/juce_core.h>
#include <map>
#include <utility>
#include <vector>

namespace velm::torval::ui
{
    using HelpTextMap = std::map<juce::String, juce::String>;

    // The one-line tooltip of a parameter; empty for an ID that is not a parameter ID.
    juce::String helpText (const juce::String& paramId);

    HelpTextMap makeHelpTextMap (const std::vector<std::pair<juce::String, juce::String>>& pairs);

    // The (ID, text) pairs in parameter layout order.
    const std::vector<std::pair<juce::String, juce::String>>& helpTextList();
}
