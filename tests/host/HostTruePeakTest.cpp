/*
 * Runs test signals through the loaded VST3 with the limiter on, 12 dB of limiter gain and a -1.0
 * dBTP ceiling, then measures the output. runThrough feeds the signal in host-sized blocks. The
 * signals table makes each input for a given sample rate. The test repeats this for every rate and
 * signal on a fresh instance, and checks the true peak from the reference meter against the
 * ceiling. It also checks that the output is not muted and that no single sample exceeds the
 * linear ceiling.
 */
#include <gtest/gtest.h>

#include "PluginHost.h"
#include "support/ReferenceTruePeak.h"
#include "support/TestSignals.h"

#include <cmath>
#include <functional>
#include <vector>

namespace
{
    struct Stereo
    {
        std::vector<float> left, right;
    };

    // Runs a stereo signal through the loaded plug-in in host-sized blocks and returns what comes out.
    Stereo runThrough (juce::AudioPluginInstance& plugin, const Stereo& in, int blockSize)
    {
        // Starting from a copy of the input gives the output the right length; each block then
        // overwrites its own span.
        Stereo out { in.left, in.right };
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (size_t pos = 0; pos < in.left.size(); pos += (size_t) blockSize)
        {
            // The last block may be short. For example, 6 s at 44100 Hz is 264600 samples: 516
            // full blocks of 512, then one of 408.
            const int n = (int) std::min<size_t> ((size_t) blockSize, in.left.size() - pos);
            // Resizing with avoidReallocating set lets the short last block reuse the buffer's
            // storage.
            buffer.setSize (2, n, false, false, true);
            buffer.copyFrom (0, 0, in.left.data() + pos, n);
            buffer.copyFrom (1, 0, in.right.data() + pos, n);
            plugin.processBlock (buffer, midi);
            std::copy (buffer.getReadPointer (0), buffer.getReadPointer (0) + n, out.left.begin() + (long) pos);
            std::copy (buffer.getReadPointer (1), buffer.getReadPointer (1) + n, out.right.begin() + (long) pos);
        }
        return out;
    }

    struct SignalCase
    {
        const char* name;
        std::function<Stereo (double rate)> make;
        bool quarterRateTone; // libebur128 reads this tone slightly high; its bias is taken out
    };

    // Each maker builds its signal at the rate it is given, so the length in seconds stays the
    // same across rates.
    const SignalCase signals[] = {
        { "pink noise",
          [] (double rate) {
              const auto n = (size_t) (6.0 * rate);
              return Stereo { testsignals::pinkNoise (n, 0.2f, 1), testsignals::pinkNoise (n, 0.2f, 2) };
          },
          false },
        { "drums",
          [] (double rate) {
              const auto n = (size_t) (6.0 * rate);
              auto hits = testsignals::drums (n, rate, 0.9f, 3);
              auto other = testsignals::drums (n, rate, 0.8f, 4);
              return Stereo { hits, other };
          },
          false },
        { "quarter-rate sine between samples",
          [] (double rate) {
              auto tone = testsignals::quarterRateSine ((size_t) (4.0 * rate), 0.5f);
              return Stereo { tone, tone };
          },
          true },
    };
}

TEST (HostTruePeak, LimiterHoldsTheCeilingBetweenSamplesWithTwelveDecibelsOfDrive)
{
    // The -1 dB ceiling as a linear gain, 10^(-1/20) ≈ 0.891, for the sample-peak check.
    const float ceiling = std::pow (10.0f, -0.05f);
    const int blockSize = 512;

    for (const double rate : { 44100.0, 48000.0, 96000.0 })
    {
        for (const auto& signal : signals)
        {
            SCOPED_TRACE (juce::String (rate) + " Hz, " + signal.name);

            auto plugin = host::load (rate, blockSize);
            ASSERT_NE (plugin, nullptr);
            auto* limOn = host::findParameter (*plugin, "Limiter On");
            auto* limGain = host::findParameter (*plugin, "Limiter Gain");
            auto* ceilingParam = host::findParameter (*plugin, "Ceiling");
            ASSERT_TRUE (limOn != nullptr && limGain != nullptr && ceilingParam != nullptr);

            limOn->setValueNotifyingHost (1.0f);
            limGain->setValueNotifyingHost (limGain->getValueForText ("12.0"));
            ceilingParam->setValueNotifyingHost (ceilingParam->getValueForText ("-1.0"));
            host::pumpMessages();
            // Parsing text may land on a nearby grid step, so the shown text is checked to be
            // exactly 12.0 dB and -1.0 dBTP before any audio runs.
            ASSERT_EQ (limGain->getText (limGain->getValue(), 100), "12.0 dB");
            ASSERT_EQ (ceilingParam->getText (ceilingParam->getValue(), 100), "-1.0 dBTP");

            plugin->prepareToPlay (rate, blockSize);
            const auto in = signal.make (rate);
            const auto out = runThrough (*plugin, in, blockSize);
            plugin->releaseResources();

            double bias = 0.0;
            // The reading for the same tone at amplitude 1 is treated as pure meter error, as if
            // its true peak were 0 dB. It must stay within ±0.15 dB before it is subtracted.
            if (signal.quarterRateTone)
            {
                const auto ideal = testsignals::quarterRateSine (in.left.size(), 1.0f);
                bias = referenceTruePeakDb (ideal, ideal, (unsigned long) rate);
                ASSERT_LT (std::abs (bias), 0.15);
            }

            const double truePeak = referenceTruePeakDb (out.left, out.right, (unsigned long) rate) - bias;
            // At most 0.1 dB over the ceiling is allowed on the corrected reading.
            EXPECT_LE (truePeak, -1.0 + 0.1);
            EXPECT_GT (truePeak, -3.0); // driven hard into the ceiling, not muted

            float samplePeak = 0.0f;
            for (size_t i = 0; i < out.left.size(); ++i)
                samplePeak = std::max ({ samplePeak, std::abs (out.left[i]), std::abs (out.right[i]) });
            // The sample peak gets no tolerance: every output sample must be at or below about
            // 0.891.
            EXPECT_LE (samplePeak, ceiling);
        }
    }
}
