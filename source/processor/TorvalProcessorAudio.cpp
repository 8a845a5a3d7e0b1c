// The signal-chain frame (preparation, chunking, metering, level match and the delay-compensated
// bypass) and the processor's side of the oversampled section, the ceiling clip and the latency.
#include "TorvalProcessor.h"
#include "HostThreads.h"
#include "dsp/Decibels.h"
#include "dsp/Saturation.h"

#include <algorithm>
#include <cmath>

namespace
{
    using Oversampler = juce::dsp::Oversampling<float>;

    // Two 2x half-band equiripple FIR stages at maximum quality, no integer-latency compensation.
    std::unique_ptr<Oversampler> makeOversampler()
    {
        return std::make_unique<Oversampler> (2, 2, Oversampler::filterHalfBandFIREquiripple, true, false);
    }

    // What the oversampler reports (59.5 base-rate samples): its filters do not depend on the rate.
    float oversamplerLatency()
    {
        static const float latency = makeOversampler()->getLatencyInSamples();
        return latency;
    }

    // Anything louder than +120 dBFS is no audio: holding finite input below it keeps every
    // stage's arithmetic finite (a single float overflow would poison the filter memories).
    constexpr float inputLimit = 1.0e6f;
}

//==============================================================================
int TorvalProcessor::latencyForRate (double rate)
{
    LookaheadLimiter lookahead;
    TruePeakStage stage;
    return lookahead.prepare (rate, oversamplerLatency()) + stage.prepare (rate);
}

int TorvalProcessor::prepareOversampling (double rate, int maxChunk)
{
    oversampler = makeOversampler();
    oversampler->initProcessing ((size_t) maxChunk);
    oversampler->reset();
    undrivenBuffer.setSize (2, (int) oversampler->getOversamplingFactor() * maxChunk, false, true, false);
    const int total = limiter.prepare (rate, oversampler->getLatencyInSamples());
    limiter.settle (rawParams->isOn (RawParams::limOn));
    return total;
}

void TorvalProcessor::prepareToPlay (double newSampleRate, int maximumExpectedSamplesPerBlock)
{
    auto& rp = *rawParams;
    released = false;

    // Rate, chunk size, oversampler and buffers.
    sampleRate = newSampleRate;
    chunkSize = std::max (1, maximumExpectedSamplesPerBlock);
    const int lookaheadDelay = prepareOversampling (sampleRate, chunkSize);
    workBuffer.setSize (2, chunkSize, false, true, false);
    dryBuffer.setSize (2, chunkSize, false, true, false);
    bandBuffer.setSize (6, chunkSize, false, true, false);

    // Filter memories cleared, compressors at the new rate.
    for (auto& section : eqSections)
        section.reset();
    for (auto& section : bassMonoSections)
        section.reset();
    for (auto& crossover : crossovers)
        crossover.reset();
    glue.reset (sampleRate);
    for (auto& band : bandCompressors)
        band.reset (sampleRate);

    // Look-ahead (above), true-peak stage, latency.
    const int latency = lookaheadDelay + truePeak.prepare (sampleRate);

    // Meters and analysis captures.
    outputMeter.prepare (sampleRate);
    inputMeter.prepare (sampleRate);
    inputAnalysis.prepare (sampleRate);
    outputAnalysis.prepare (sampleRate);

    // The dry path, as long as the processed one.
    dryDelay.prepare (std::max (1, latency));

    // A limited sample still on its way through the downsampler and the true-peak stage is
    // held under the ceiling; the whole latency covers both.
    ceilingHold = latency;
    ceilingLeft = 0;

    // Bypass crossfade and level match.
    bypassFade.reset (sampleRate, 0.02);
    bypassFade.setCurrentAndTargetValue (rp.isOn (RawParams::bypass) ? 1.0f : 0.0f);
    processedMatchGain.reset (sampleRate, 0.3);
    processedMatchGain.setCurrentAndTargetValue (1.0f);
    dryMatchGain.reset (sampleRate, 0.3);
    dryMatchGain.setCurrentAndTargetValue (1.0f);

    // The parameter smoothers, at their parameters' values.
    auto settle = [this] (juce::SmoothedValue<float>& smoother, float value)
    {
        smoother.reset (sampleRate, 0.05);
        smoother.setCurrentAndTargetValue (value);
    };
    settle (rp.inputGainSmoother, decibels::toGain (rp.get (RawParams::inputGain)));
    settle (rp.limGainSmoother, decibels::toGain (rp.get (RawParams::limGain)));
    settle (rp.satMixSmoother, rp.get (RawParams::satMix) * 0.01f);
    settle (rp.widthSmoother, rp.get (RawParams::width) * 0.01f);
    settle (rp.mbLowGainSmoother, decibels::toGain (rp.get (RawParams::mbLowGain)));
    settle (rp.mbMidGainSmoother, decibels::toGain (rp.get (RawParams::mbMidGain)));
    settle (rp.mbHighGainSmoother, decibels::toGain (rp.get (RawParams::mbHighGain)));

    // Every coefficient recomputed.
    std::fill (std::begin (lastFilterValues), std::end (lastFilterValues), -12345.0f);
    updateDspParameters();

    // JUCE tells the host only when the value changed.
    setLatencySamples (latency);
}

void TorvalProcessor::releaseResources()
{
    // Hosts deactivate the plug-in before they terminate the wrapper, on their own thread. What the last
    // blocks left in the mailboxes is applied now, in step with the message thread, and the timer moves
    // no parameter until the next prepareToPlay: a parameter change reaching a wrapper that is being
    // terminated would use its freed parameter objects.
    HostThreads::callOnMessageThread ([this]
    {
        released = true;
        applyMailboxes();
    });
}

//==============================================================================
void TorvalProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    const HostThreads::ProcessingScope processing (processingThread);
    midiMap->processMidi (midi);
    runChain (buffer, false);
}

void TorvalProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // A host that bypasses the plug-in itself gets what the bypass parameter gives: the chain
    // keeps running and the output fades to the input delayed by the reported latency.
    juce::ScopedNoDenormals noDenormals;
    const HostThreads::ProcessingScope processing (processingThread);
    midiMap->processMidi (midi);
    runChain (buffer, true);
}

void TorvalProcessor::runChain (juce::AudioBuffer<float>& buffer, bool forceBypass) noexcept
{
    const int numSamples = buffer.getNumSamples();

    for (int ch = getTotalNumInputChannels(); ch < buffer.getNumChannels(); ++ch)
        buffer.clear (ch, 0, numSamples);

    if (buffer.getNumChannels() < 2 || oversampler == nullptr)
        return;

    glue.maxReductionDb = 0.0f;
    for (auto& band : bandCompressors)
        band.maxReductionDb = 0.0f;
    limiterMinGain = 1.0f;
    inputPeak[0] = inputPeak[1] = 0.0f;

    for (int start = 0; start < numSamples; start += chunkSize)
        processChunk (buffer, start, std::min (numSamples - start, chunkSize), forceBypass);

    samplesProcessed.fetch_add (numSamples);
    const float outputPeak[2] = { buffer.getMagnitude (0, 0, numSamples), buffer.getMagnitude (1, 0, numSamples) };

    glueReductionDb.store (glue.maxReductionDb);
    for (int b = 0; b < 3; ++b)
        bandReductionDb[b].store (bandCompressors[b].maxReductionDb);
    limiterReductionDb.store (std::max (0.0f, -decibels::fromGain (limiterMinGain))); // never -0
    outputPeakDb[0].store (decibels::fromGain (outputPeak[0]));
    outputPeakDb[1].store (decibels::fromGain (outputPeak[1]));
    inputPeakDb[0].store (decibels::fromGain (inputPeak[0]));
    inputPeakDb[1].store (decibels::fromGain (inputPeak[1]));
}

void TorvalProcessor::processChunk (juce::AudioBuffer<float>& buffer, int start, int n, bool forceBypass) noexcept
{
    auto& rp = *rawParams;
    using P = RawParams;

    float* const left = buffer.getWritePointer (0, start);
    float* const right = buffer.getWritePointer (1, start);

    // Bad input is silence: nothing downstream, the dry path included, ever sees it.
    for (int i = 0; i < n; ++i)
    {
        left[i] = std::isfinite (left[i]) ? std::clamp (left[i], -inputLimit, inputLimit) : 0.0f;
        right[i] = std::isfinite (right[i]) ? std::clamp (right[i], -inputLimit, inputLimit) : 0.0f;
    }

    // Parameters, the raw input kept, input metering.
    updateDspParameters();

    float* const dryLeft = dryBuffer.getWritePointer (0);
    float* const dryRight = dryBuffer.getWritePointer (1);
    std::copy (left, left + n, dryLeft);
    std::copy (right, right + n, dryRight);

    inputMeter.process (dryLeft, dryRight, n);
    if (captureInput.load())
        inputAnalysis.push (dryLeft, dryRight, n);

    // The switches, held for the chunk.
    const bool eqOn = rp.isOn (P::eqOn), compOn = rp.isOn (P::compOn), mbOn = rp.isOn (P::mbOn);
    const bool satOn = rp.isOn (P::satOn), stereoOn = rp.isOn (P::stereoOn), limOn = rp.isOn (P::limOn);
    const bool bassMonoOn = rp.get (P::bassMono) >= 20.0f;

    // Input gain, then EQ, GLUE, MULTIBAND and STEREO. Each stage is causal and keeps its
    // own state, so running them stage by stage over the chunk equals running them sample by sample.
    if (rp.inputGainSmoother.isSmoothing())
    {
        for (int i = 0; i < n; ++i)
        {
            const float g = rp.inputGainSmoother.getNextValue();
            left[i] *= g;
            right[i] *= g;
        }
    }
    else
    {
        const float g = rp.inputGainSmoother.getTargetValue();
        for (int i = 0; i < n; ++i)
        {
            left[i] *= g;
            right[i] *= g;
        }
    }

    if (eqOn)
        runEq (left, right, n);

    if (compOn)
        runGlue (left, right, n);

    if (mbOn)
        runMultiband (left, right, n);

    if (stereoOn)
        runStereo (left, right, n, bassMonoOn);

    // The oversampled section, the true-peak stage, the reading and the ceiling.
    float* const workLeft = workBuffer.getWritePointer (0);
    float* const workRight = workBuffer.getWritePointer (1);
    std::copy (left, left + n, workLeft);
    std::copy (right, right + n, workRight);

    processOversampled (n, satOn, limOn);

    // The true-peak limiting and the ceiling run while anything of the limited path can still
    // come out: a switch-off fades the limited path out, and what it left stays under the ceiling.
    int ceilingUntil = ceilingLeft;
    const int factor = (int) oversampler->getOversamplingFactor();
    if (const int limitedEnd = (limiter.getLimitedEnd() + factor - 1) / factor; limitedEnd > 0)
        ceilingUntil = std::max (ceilingUntil, limitedEnd + ceilingHold);
    const int held = std::min (n, ceilingUntil);
    ceilingLeft = std::max (0, ceilingUntil - n);

    float truePeakEstimate = truePeak.process (workLeft, workRight, held, true);
    if (held < n)
        truePeakEstimate = std::max (truePeakEstimate, truePeak.process (workLeft + held, workRight + held, n - held, false));

    const float truePeakDb = decibels::fromGain (truePeakEstimate);
    if (truePeakDb > maxTruePeakDb.load())
        maxTruePeakDb.store (truePeakDb);

    applyCeiling (buffer, start, n, held);

    // Output metering and analysis, always on the processed path.
    outputMeter.process (left, right, n);
    outputAnalysis.push (left, right, n);

    // Level match (open loop, only ever attenuating) and the bypass target.
    {
        const float shortIn = inputMeter.shortTermLufs.load();
        const float shortOut = outputMeter.shortTermLufs.load();
        float processedDb = 0.0f, dryDb = 0.0f;
        if (shortOut > -70.0f && shortIn > -70.0f && rp.isOn (P::levelMatch))
        {
            const float d = std::clamp (shortIn - shortOut, -24.0f, 24.0f);
            processedDb = std::min (d, 0.0f);
            dryDb = std::min (-d, 0.0f);
        }
        processedMatchGain.setTargetValue (decibels::toGain (processedDb));
        dryMatchGain.setTargetValue (decibels::toGain (dryDb));
        bypassFade.setTargetValue (forceBypass || rp.isOn (P::bypass) ? 1.0f : 0.0f);
    }

    // The delay-compensated crossfade between the processed and the dry path.
    for (int i = 0; i < n; ++i)
    {
        float dl = dryLeft[i], dr = dryRight[i];
        dryDelay.exchange (dl, dr);
        const float x = bypassFade.getNextValue();
        const float gp = processedMatchGain.getNextValue();
        const float gd = dryMatchGain.getNextValue();
        if (x <= 0.0f)
        {
            left[i] = left[i] * gp;
            right[i] = right[i] * gp;
        }
        else if (x >= 1.0f)
        {
            left[i] = dl * gd;
            right[i] = dr * gd;
        }
        else
        {
            left[i] = left[i] * gp * (1.0f - x) + dl * gd * x;
            right[i] = right[i] * gp * (1.0f - x) + dr * gd * x;
        }
    }

    // Input peaks and the spectrum rings.
    int w = scopeWriteIndex.load (std::memory_order_relaxed);
    for (int i = 0; i < n; ++i)
    {
        inputPeak[0] = std::max (inputPeak[0], std::abs (dryLeft[i]));
        inputPeak[1] = std::max (inputPeak[1], std::abs (dryRight[i]));
        scopeBuffers[0][w].store ((dryLeft[i] + dryRight[i]) * 0.5f, std::memory_order_relaxed);
        scopeBuffers[1][w].store ((left[i] + right[i]) * 0.5f, std::memory_order_relaxed);
        w = (w + 1) & (scopeSize - 1);
    }
    scopeWriteIndex.store (w);
}

//==============================================================================
void TorvalProcessor::processOversampled (int n, bool satOn, bool limOn) noexcept
{
    auto& rp = *rawParams;

    juce::dsp::AudioBlock<float> block (workBuffer.getArrayOfWritePointers(), 2, 0, (size_t) n);
    auto up = oversampler->processSamplesUp (block);
    const int factor = (int) up.getNumSamples() / std::max (1, n);
    float* const upLeft = up.getChannelPointer (0);
    float* const upRight = up.getChannelPointer (1);

    const float drive = decibels::toGain (rp.get (RawParams::satDrive));
    const int upSamples = n * factor;

    // While the limiter switches, both of its paths run: the driven one and, kept aside, the
    // same samples without the drive.
    const bool switching = ! limiter.isSettled (limOn);
    const bool driven = limOn || switching;
    float* const plainLeft = undrivenBuffer.getWritePointer (0);
    float* const plainRight = undrivenBuffer.getWritePointer (1);

    if (! rp.satMixSmoother.isSmoothing() && ! rp.limGainSmoother.isSmoothing())
    {
        // Both values hold for the whole chunk: whole-run loops.
        const float mix = rp.satMixSmoother.getTargetValue();
        const float limGain = rp.limGainSmoother.getTargetValue();
        if (satOn)
        {
            saturation::process (upLeft, upSamples, drive, mix);
            saturation::process (upRight, upSamples, drive, mix);
        }
        if (switching)
        {
            std::copy (upLeft, upLeft + upSamples, plainLeft);
            std::copy (upRight, upRight + upSamples, plainRight);
        }
        if (driven)
        {
            juce::FloatVectorOperations::multiply (upLeft, limGain, upSamples);
            juce::FloatVectorOperations::multiply (upRight, limGain, upSamples);
        }
    }
    else
    {
        for (int i = 0; i < n; ++i)
        {
            // Both ramps keep their base-rate timing: one step per base-rate sample.
            const float mix = rp.satMixSmoother.getNextValue();
            const float limGain = rp.limGainSmoother.getNextValue();

            for (int j = i * factor; j < (i + 1) * factor; ++j)
            {
                float l = upLeft[j], r = upRight[j];
                if (satOn)
                {
                    l = saturation::shape (l, drive, mix);
                    r = saturation::shape (r, drive, mix);
                }
                if (switching)
                {
                    plainLeft[j] = l;
                    plainRight[j] = r;
                }
                if (driven)
                {
                    l *= limGain;
                    r *= limGain;
                }
                upLeft[j] = l;
                upRight[j] = r;
            }
        }
    }

    float lowestGain = 1.0f;
    if (switching)
        lowestGain = limiter.processSwitching (upLeft, upRight, plainLeft, plainRight, upSamples, limOn);
    else if (limOn)
        lowestGain = limiter.process (upLeft, upRight, upSamples);
    else
        limiter.passThrough (upLeft, upRight, upSamples);
    limiterMinGain = std::min (limiterMinGain, lowestGain);

    oversampler->processSamplesDown (block);
}

void TorvalProcessor::applyCeiling (juce::AudioBuffer<float>& buffer, int start, int n, int clipped) noexcept
{
    const float* const workLeft = workBuffer.getReadPointer (0);
    const float* const workRight = workBuffer.getReadPointer (1);
    float* const left = buffer.getWritePointer (0, start);
    float* const right = buffer.getWritePointer (1, start);

    const float c = decibels::toGain (rawParams->get (RawParams::limCeiling));
    for (int i = 0; i < clipped; ++i)
    {
        left[i] = workLeft[i] < -c ? -c : std::min (c, workLeft[i]);
        right[i] = workRight[i] < -c ? -c : std::min (c, workRight[i]);
    }

    std::copy (workLeft + clipped, workLeft + n, left + clipped);
    std::copy (workRight + clipped, workRight + n, right + clipped);
}
