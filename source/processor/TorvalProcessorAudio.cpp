#include "TorvalProcessor.h"

void TorvalProcessor::prepareToPlay (double newSampleRate, int)
{
    sampleRate = newSampleRate;
}

void TorvalProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    midiMap->processMidi (midi);
    samplesProcessed += buffer.getNumSamples();
}
