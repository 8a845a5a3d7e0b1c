// The sound-shaping stages before the oversampled section (EQ, GLUE, MULTIBAND, STEREO) and
// the per-chunk refresh of every stage's coefficients and smoother targets.
#include "TorvalProcessor.h"
#include "dsp/Decibels.h"

#include <algorithm>
#include <cmath>

namespace
{
    // The compressors' gains are worked out a tile at a time, in buffers on the stack.
    constexpr int gainTile = 64;
}

// Only the eleven filter values are compared against the last call. Any one differing redesigns
// every EQ, crossover and bass-mono section, while the compressors, limiters and smoothers are
// re-set on every call.
void TorvalProcessor::updateDspParameters() noexcept
{
    auto& rp = *rawParams;
    using P = RawParams;

    // The index order here is relied on below: 0 low cut, 1–2 low shelf, 3–5 peak, 6–7 high shelf,
    // 8–9 crossover splits, 10 bass mono.
    const float filterValues[11] = {
        rp.get (P::lowCut), rp.get (P::lowFreq), rp.get (P::lowGain), rp.get (P::midFreq), rp.get (P::midGain),
        rp.get (P::midQ), rp.get (P::highFreq), rp.get (P::highGain), rp.get (P::xoLow), rp.get (P::xoHigh),
        rp.get (P::bassMono)
    };

    bool changed = false;
    for (int i = 0; i < 11; ++i)
        if (! (filterValues[i] == lastFilterValues[i])) // a NaN counts as changed
            changed = true;

    // The setters below change only coefficients, so the filter memory carries across a redesign
    // without a reset.
    if (changed)
    {
        const double rate = sampleRate;
        eqSections[0].setHighPass (filterValues[0], rate);
        eqSections[1].setLowShelf (filterValues[1], filterValues[2], rate);
        eqSections[2].setPeaking (filterValues[3], filterValues[4], filterValues[5], rate);
        eqSections[3].setHighShelf (filterValues[6], filterValues[7], rate);

        const float lowerSplit = filterValues[8];
        // Keeps the upper split at least an octave above the lower one. For example, xoLow 300 and
        // xoHigh 500 give an upper split of 600.
        const float upperSplit = std::max (filterValues[9], 2.0f * filterValues[8]);
        crossovers[0].setLowPass (lowerSplit, rate);
        crossovers[1].setHighPass (lowerSplit, rate);
        crossovers[2].setLowPass (upperSplit, rate);
        crossovers[3].setHighPass (upperSplit, rate);
        // The allpass at the upper split is run on the low band in splitThreeBands, so all three
        // bands carry the same phase.
        crossovers[4].setAllpass (upperSplit, rate);

        // The floor means a bass-mono value of 0 still designs a 20 Hz high-pass for the side
        // signal.
        const float bassMonoFrequency = std::max (filterValues[10], 20.0f);
        bassMonoSections[0].setHighPass (bassMonoFrequency, rate);
        bassMonoSections[1].setHighPass (bassMonoFrequency, rate);

        // The values are saved only after a redesign, so the next comparison is against what the
        // filters were actually built from.
        std::copy (std::begin (filterValues), std::end (filterValues), std::begin (lastFilterValues));
    }

    glue.setParameters (rp.get (P::compThresh), rp.get (P::compRatio), rp.get (P::compMakeup),
                        rp.get (P::compAttack), rp.get (P::compRelease));

    const float mbAttack = rp.get (P::mbAttack), mbRelease = rp.get (P::mbRelease);
    // Each band compressor gets 0 dB make-up, so its gains carry only reduction. The band gain
    // goes through a smoother instead and ramps rather than jumps.
    bandCompressors[0].setParameters (rp.get (P::mbLowThresh), rp.get (P::mbLowRatio), 0.0f, mbAttack, mbRelease);
    rp.mbLowGainSmoother.setTargetValue (decibels::toGain (rp.get (P::mbLowGain)));
    bandCompressors[1].setParameters (rp.get (P::mbMidThresh), rp.get (P::mbMidRatio), 0.0f, mbAttack, mbRelease);
    rp.mbMidGainSmoother.setTargetValue (decibels::toGain (rp.get (P::mbMidGain)));
    bandCompressors[2].setParameters (rp.get (P::mbHighThresh), rp.get (P::mbHighRatio), 0.0f, mbAttack, mbRelease);
    rp.mbHighGainSmoother.setTargetValue (decibels::toGain (rp.get (P::mbHighGain)));

    const float ceilingDb = rp.get (P::limCeiling), releaseMs = rp.get (P::limRelease);
    limiter.update (ceilingDb, releaseMs);
    truePeak.update (ceilingDb, releaseMs);

    rp.inputGainSmoother.setTargetValue (decibels::toGain (rp.get (P::inputGain)));
    rp.limGainSmoother.setTargetValue (decibels::toGain (rp.get (P::limGain)));
    // Percent becomes a fraction, so 50 gives 0.5.
    rp.satMixSmoother.setTargetValue (rp.get (P::satMix) * 0.01f);
    rp.widthSmoother.setTargetValue (rp.get (P::width) * 0.01f);
}

//==============================================================================
void TorvalProcessor::runEq (float* left, float* right, int n) noexcept
{
    // Each channel runs the four EQ sections in series. Runners keep the memory in locals for the
    // loop, and the store calls write it back so the next chunk continues where this one stopped.
    float* const channels[2] = { left, right };
    for (int ch = 0; ch < 2; ++ch)
    {
        BiquadRunner s0 (eqSections[0], ch), s1 (eqSections[1], ch), s2 (eqSections[2], ch), s3 (eqSections[3], ch);
        float* const x = channels[ch];
        for (int i = 0; i < n; ++i)
            x[i] = s3.process (s2.process (s1.process (s0.process (x[i]))));
        s0.store (eqSections[0], ch);
        s1.store (eqSections[1], ch);
        s2.store (eqSections[2], ch);
        s3.store (eqSections[3], ch);
    }
}

void TorvalProcessor::runGlue (float* left, float* right, int n) noexcept
{
    // Works on a local copy of the compressor; the envelope and peak reduction reach glue only at
    // the end. For example, n = 150 gives tiles of 64, 64 and 22 samples.
    Compressor c = glue;
    for (int start = 0; start < n; start += gainTile)
    {
        const int m = std::min (gainTile, n - start);
        float gains[gainTile];
        c.computeGains (left + start, right + start, gains, m);
        for (int i = 0; i < m; ++i)
        {
            left[start + i] *= gains[i];
            right[start + i] *= gains[i];
        }
    }
    glue = c;
}

void TorvalProcessor::runMultiband (float* left, float* right, int n) noexcept
{
    auto& rp = *rawParams;

    // Every crossover path is causal, so the bands can be split over the whole chunk first.
    float* const lowL = bandBuffer.getWritePointer (0);
    float* const lowR = bandBuffer.getWritePointer (1);
    float* const midL = bandBuffer.getWritePointer (2);
    float* const midR = bandBuffer.getWritePointer (3);
    float* const highL = bandBuffer.getWritePointer (4);
    float* const highR = bandBuffer.getWritePointer (5);

    // The channel index picks which memory slot of each crossover section is used.
    splitThreeBands (crossovers, 0, left, lowL, midL, highL, n);
    splitThreeBands (crossovers, 1, right, lowR, midR, highR, n);

    juce::SmoothedValue<float>* const smoothers[3] = { &rp.mbLowGainSmoother, &rp.mbMidGainSmoother, &rp.mbHighGainSmoother };
    Compressor bands[3] = { bandCompressors[0], bandCompressors[1], bandCompressors[2] };
    const float* const bandLeft[3] = { lowL, midL, highL };
    const float* const bandRight[3] = { lowR, midR, highR };

    // Each band's compressor and make-up smoother are independent of the others, so each can
    // run over a tile on its own before the bands are summed.
    for (int start = 0; start < n; start += gainTile)
    {
        const int m = std::min (gainTile, n - start);
        float gains[3][gainTile], makeup[3][gainTile];
        for (int b = 0; b < 3; ++b)
        {
            bands[b].computeGains (bandLeft[b] + start, bandRight[b] + start, gains[b], m);
            // Each active smoother advances exactly m steps per tile. When it is not smoothing,
            // the target is filled in without per-sample calls.
            if (smoothers[b]->isSmoothing())
                for (int i = 0; i < m; ++i)
                    makeup[b][i] = smoothers[b]->getNextValue();
            else
                std::fill (makeup[b], makeup[b] + m, smoothers[b]->getTargetValue());
        }

        for (int i = 0; i < m; ++i)
        {
            const int j = start + i;
            // When all gains and make-ups are 1, each output is just low + mid + high.
            left[j] = lowL[j] * gains[0][i] * makeup[0][i] + midL[j] * gains[1][i] * makeup[1][i]
                    + highL[j] * gains[2][i] * makeup[2][i];
            right[j] = lowR[j] * gains[0][i] * makeup[0][i] + midR[j] * gains[1][i] * makeup[1][i]
                     + highR[j] * gains[2][i] * makeup[2][i];
        }
    }

    // The compressor state is written back only after every tile is done.
    for (int b = 0; b < 3; ++b)
        bandCompressors[b] = bands[b];
}

void TorvalProcessor::runStereo (float* left, float* right, int n, bool bassMonoOn) noexcept
{
    auto& width = rawParams->widthSmoother;
    // The side signal is mono, so only channel 0 of the bass-mono sections is used.
    BiquadRunner s0 (bassMonoSections[0], 0), s1 (bassMonoSections[1], 0);

    for (int i = 0; i < n; ++i)
    {
        // The width smoother advances once per sample whether or not bass mono is on.
        const float w = width.getNextValue();
        const float mid = (left[i] + right[i]) * 0.5f;
        float side = (left[i] - right[i]) * 0.5f;
        if (bassMonoOn)
            side = s1.process (s0.process (side));
        // With w = 1 and the side unfiltered, this gives back the input, since mid + side = L and
        // mid − side = R. With w = 0, both outputs are mid, which is mono.
        left[i] = mid + w * side;
        right[i] = mid - w * side;
    }

    // When bass mono is off, the memory is left untouched and resumes from its old values once it
    // is switched back on.
    if (bassMonoOn)
    {
        s0.store (bassMonoSections[0], 0);
        s1.store (bassMonoSections[1], 0);
    }
}
