#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <vector>

#include "Suggestion.h"

struct AnalysisSnapshot;

// A complete setting of the chain for one genre: every parameter but bypass and level match,
// in byte-wise ID order, plus the lines that explain it.
struct AutoMasterPlan
{
    std::vector<ParamChange> changes;
    juce::StringArray report;
};

// Plans the chain from an analysis of the unprocessed song; changes no parameter.
void computeAutoMaster (AutoMasterPlan& plan, const AnalysisSnapshot& input, int genre,
                        juce::AudioProcessorValueTreeState& state);
