#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "AnalysisCapture.h"
#include "HostReports.h"
#include "LoudnessMeter.h"
#include "MidiMap.h"
#include "ParamValue.h"
#include "RawParams.h"
#include "SwitchSync.h"
#include "assistant/Suggestion.h"
#include "dsp/Biquad.h"
#include "dsp/Compressor.h"
#include "dsp/Crossover.h"
#include "dsp/DryDelay.h"
#include "dsp/LookaheadLimiter.h"
#include "dsp/TruePeakStage.h"

class TorvalProcessor : public juce::AudioProcessor,
                        public juce::Timer,
                        public juce::AudioProcessorValueTreeState::Listener
{
    // Taken first in the destructor when the host destroys the plug-in off the message thread, and
    // released only after every member below (the parameter state and its timer among them) is gone.
    std::optional<juce::MessageManagerLock> destructionLock;

public:
    TorvalProcessor();
    ~TorvalProcessor() override;

    const juce::String getName() const override { return "VELM TORVAL"; }

    void prepareToPlay (double newSampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    // The host's bypass runs the same delay-compensated crossfade as the bypass parameter.
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlockBypassed;
    juce::AudioProcessorParameter* getBypassParameter() const override { return bypassParameter; }

    // The latency reported to the host at a sample rate (oversampler, look-ahead, true-peak stage).
    static int latencyForRate (double rate);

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

    // Suggestion card actions (message thread); index is the card's position in `suggestions`.
    void hearSuggestion (int index);
    void keepSuggestion (int index);
    void dismissSuggestion (int index);
    void showDismissedSuggestions();

    // Auto-Master from the input analysis: A = before, B = after, then the loudness passes.
    // Returns false (with a status text) while too little audio has been analysed.
    bool applyAutoMaster();

    //==============================================================================
    juce::UndoManager undoManager { 30000, 30 };
    juce::AudioProcessorValueTreeState apvts;
    SwitchSync switchSync { apvts, undoManager };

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
    std::atomic<double> sampleRate { 44100.0 }; // written by prepareToPlay on the host's thread, read by the timer

    // Block state: the block's lowest limiter gain, its input peaks, the chunk size.
    float limiterMinGain = 1.0f;
    float inputPeak[2] {};
    int chunkSize = 512;

    std::atomic<int> currentProgram { 0 };
    // A program chosen by the host from inside processBlock, for the timer to load.
    std::atomic<int> pendingHostProgram { -1 };
    // A program the host picks is loaded without reporting edits; the host's own view is brought in line
    // later, unless it restores a state first (see loadHostProgram).
    std::unique_ptr<HostReports> hostReports;
    // The thread inside processBlock, if any.
    std::atomic<juce::Thread::ThreadID> processingThread { nullptr };
    // Between releaseResources and the next prepareToPlay: the host may be tearing the wrapper down.
    std::atomic<bool> released { false };

    // Signal-chain state (prepared in prepareToPlay, used only by processBlock).
    LookaheadLimiter limiter;
    TruePeakStage truePeak;
    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler;
    juce::AudioBuffer<float> workBuffer { 2, 512 };
    juce::AudioBuffer<float> dryBuffer { 2, 512 };
    juce::AudioBuffer<float> bandBuffer { 6, 512 }; // MULTIBAND scratch: low, mid, high x (left, right)
    juce::AudioBuffer<float> undrivenBuffer { 2, 2048 }; // oversampled chunk before the drive, while the limiter switches
    int ceilingHold = 0;  // base-rate samples the true-peak limiting and the ceiling outlast the limited path
    int ceilingLeft = 0;  // of which this many are still to come
    DryDelay dryDelay;
    juce::SmoothedValue<float> bypassFade, processedMatchGain { 1.0f }, dryMatchGain { 1.0f };
    Biquad eqSections[4];
    Compressor glue;
    CrossoverFilter crossovers[5]; // lower LP, lower HP, upper LP, upper HP, upper allpass
    Compressor bandCompressors[3];
    Biquad bassMonoSections[2];
    float lastFilterValues[11] {};
    juce::AudioProcessorParameter* bypassParameter = nullptr;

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
    // Held while presetName, genreIndex and currentProgram change together, so that a host reading
    // the state from its own thread sees them whole.
    juce::CriticalSection identityLock;

    // Spectrum feed: row 0 the input, row 1 the output, each (left + right) / 2.
    static constexpr int scopeSize = 4096;
    std::atomic<float> scopeBuffers[2][scopeSize] {};
    std::atomic<int> scopeWriteIndex { 0 };

    std::unique_ptr<MidiMap> midiMap;

    juce::ValueTree abSlots[2];
    int activeAbSlot = 0;

private:
    // Every parameter's id and live value, in the order the parameter state's tree keeps them.
    std::vector<std::pair<juce::String, std::atomic<float>*>> stateValues;

    void runChain (juce::AudioBuffer<float>& buffer, bool forceBypass) noexcept;
    void processChunk (juce::AudioBuffer<float>& buffer, int start, int n, bool forceBypass) noexcept;
    void updateDspParameters() noexcept;
    int prepareOversampling (double rate, int maxChunk);
    void processOversampled (int n, bool satOn, bool limOn) noexcept;
    void applyCeiling (juce::AudioBuffer<float>& buffer, int start, int n, int clipped) noexcept;
    void runEq (float* left, float* right, int n) noexcept;
    void runGlue (float* left, float* right, int n) noexcept;
    void runMultiband (float* left, float* right, int n) noexcept;
    void runStereo (float* left, float* right, int n, bool bassMonoOn) noexcept;

    // The timer's two halves: the MIDI and host mailboxes, then the analysis and the assistant.
    void applyMailboxes();
    // A program change or MIDI action waiting in a mailbox, or being loaded by the message thread.
    bool hasPendingProgramChange() const;
    std::atomic<bool> applyingMailboxes { false };
    void timerTick();

    // The host state, built from the parameters' live values without the parameter state's tree.
    juce::ValueTree createHostState();

    void applyPreset (const std::function<std::optional<float> (const juce::String&)>& valueOf,
                      const juce::String& name, int genre, int program);

    // A program the host picked, loaded with its edits held back (message thread). A DAW applies an edit
    // at its next block, so one reported while it reopens a session would land over the state it restores
    // next. Held back values are dropped by a restore, or reported as edits (the only report every host
    // shows at once) when the host reads the state, or once the plug-in plays.
    void loadHostProgram (int index);
    void reportHeldBackValues();
    bool heldBackIsDue() const;
    std::atomic<bool> valuesHeldBack { false };
    juce::int64 samplesWhenHeldBack = 0;
    juce::uint32 heldBackSince = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorvalProcessor)
};
