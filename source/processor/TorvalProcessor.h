#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "AnalysisCapture.h"
#include "LoudnessMeter.h"
#include "MidiMap.h"
#include "ParamValue.h"
#include "RawParams.h"
#include "assistant/Suggestion.h"

class TorvalProcessor : public juce::AudioProcessor,
                        public juce::Timer,
                        public juce::AudioProcessorValueTreeState::Listener
{
public:
    TorvalProcessor();
    ~TorvalProcessor() override;

    const juce::String getName() const override { return "VELM TORVAL"; }

    void prepareToPlay (double newSampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override;
    int getCurrentProgram() override { return currentProgram.load(); }
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout&) const override;

    void timerCallback() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    // Presets, A/B slots, state and templates (message thread).
    void loadFactoryPreset (int index);
    bool loadUserPreset (const juce::File& file);
    void selectAbSlot (int slot);
    juce::ValueTree copyPresetState();
    void restorePresetState (const juce::ValueTree& state);
    static juce::File getUserPresetFolder();
    static juce::File getTemplateFolder (int module);
    void applyModuleValues (int module, const std::vector<ParamValue>& values, const juce::String& name);

    // Puts back the values of every suggestion being auditioned.
    void stopAuditioning();

    //==============================================================================
    juce::UndoManager undoManager { 30000, 30 };
    juce::AudioProcessorValueTreeState apvts;

    // Meter values published by the audio thread, in dB.
    std::atomic<float> glueReductionDb { 0.0f };
    std::atomic<float> limiterReductionDb { 0.0f };
    std::atomic<float> outputPeakDb[2] { { -100.0f }, { -100.0f } };
    std::atomic<float> maxTruePeakDb { -100.0f };
    std::atomic<float> inputPeakDb[2] { { -100.0f }, { -100.0f } };
    std::atomic<float> bandReductionDb[3] { { 0.0f }, { 0.0f }, { 0.0f } };
    LoudnessMeter outputMeter;
    LoudnessMeter inputMeter;

    std::unique_ptr<RawParams> rawParams;
    double sampleRate = 44100.0;

    std::atomic<int> currentProgram { 0 };

    // Signal-chain state goes here (prepared in prepareToPlay, used only by processBlock).

    AnalysisCapture inputAnalysis;
    AnalysisCapture outputAnalysis;

    std::atomic<bool> captureInput { false };
    std::atomic<bool> parametersChanged { false };
    std::atomic<juce::int64> samplesProcessed { 0 };
    std::atomic<juce::int64> lastChangeSample { 0 };

    std::vector<Suggestion> suggestions;
    int suggestionGeneration = 0;
    int timerTicks = 0;
    juce::StringArray dismissedKeys;
    juce::StringArray autoMasterReport;
    double limiterReductionSum = 0.0;
    int limiterReductionCount = 0;
    bool autoLoudnessActive = false;
    int autoLoudnessPass = 0;
    float autoLoudnessLastGain = 0.0f;
    float autoLoudnessLastLufs = 0.0f;
    juce::String statusMessage;
    std::atomic<int> genreIndex { 0 };
    juce::String presetName { "Default (Flat)" };

    // Spectrum feed: row 0 the input, row 1 the output, each (left + right) / 2.
    static constexpr int scopeSize = 4096;
    std::atomic<float> scopeBuffers[2][scopeSize] {};
    std::atomic<int> scopeWriteIndex { 0 };

    std::unique_ptr<MidiMap> midiMap;

    juce::ValueTree abSlots[2];
    int activeAbSlot = 0;

private:
    void applyPreset (const std::function<std::optional<float> (const juce::String&)>& valueOf,
                      const juce::String& name, int genre, int program);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorvalProcessor)
};
