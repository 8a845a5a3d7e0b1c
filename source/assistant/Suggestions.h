#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <vector>

#include "Suggestion.h"

struct AnalysisSnapshot;

// Fills `out` for parameter `id`: its current value and `wanted` clamped into range and snapped to the grid.
void makeParamChange (juce::AudioProcessorValueTreeState& state, ParamChange& out, const char* id, float wanted);

// Appends the candidate unless its key is dismissed or none of its changes does anything.
void addSuggestion (const juce::StringArray& dismissed, std::vector<Suggestion>& list, Suggestion candidate);

// Highest priority first (stable), at most five.
void finishSuggestions (std::vector<Suggestion>& list);

// Compares an analysis of the output with the genre and the current settings.
void generateSuggestions (std::vector<Suggestion>& out, const AnalysisSnapshot& snapshot, int genre,
                          juce::AudioProcessorValueTreeState& state, float limiterAverageDb,
                          const juce::StringArray& dismissed);

// Sets one parameter in a gesture of its own, from a value in real units; unknown IDs are skipped.
void setParameterReal (juce::AudioProcessorValueTreeState& state, const juce::String& id, float realValue);

// Number texts of the assistant: fixed point with one or two decimals, and a frequency in Hz or kHz.
juce::String oneDecimal (float value);
juce::String twoDecimals (float value);
juce::String frequencyText (float hz);
