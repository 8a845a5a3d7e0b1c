/*
 * Checks LoudnessMeter against fixed loudness targets and against ReferenceLoudness fed the same
 * samples. It also covers when each reading first appears, the filter coefficients, block length,
 * chunking, reset and how integrated behaves under gating. Signals from sineSegments and
 * testsignals::whiteNoise go in as left and right pointers with a sample count. Results come back
 * through the atomic momentaryLufs, shortTermLufs and integratedLufs fields, which read -100 until
 * enough audio has arrived. prepare must be called with the sample rate before process, and NaN
 * expectations let one table loop serve cases that check different readings.
 */
#include <gtest/gtest.h>

#include "support/TestSignals.h"

#include "processor/LoudnessMeter.h"
#include "support/ReferenceLoudness.h"
#include "support/SineSegments.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace
{
    // NaN compares unequal to everything, so expectNearIfChecked tests for it with isnan and skips
    // that expectation.
    constexpr float unchecked = std::numeric_limits<float>::quiet_NaN();


    struct Readings
    {
        float momentary, shortTerm, integrated;
        // Exact float equality, so two meters only match when every reading is bit-for-bit the
        // same; the chunking and reset tests depend on this.
        bool operator== (const Readings& o) const
        {
            return momentary == o.momentary && shortTerm == o.shortTerm && integrated == o.integrated;
        }
    };

    // Each atomic is loaded separately, one after another.
    Readings read (const LoudnessMeter& m)
    {
        return { m.momentaryLufs.load(), m.shortTermLufs.load(), m.integratedLufs.load() };
    }

    // EBU Tech 3341 minimum-requirement signals that are stereo 1 kHz sines, plus two gating
    // checks; NaN marks a value the case does not check.
    struct LoudnessCase
    {
        const char* name;
        std::vector<SineSegment> segments;
        // Readings expected once the whole signal has been processed; integrated is also compared
        // with the reference meter's gated value.
        float finalMomentary, finalShortTerm, integrated;
        // Highest momentary and short-term readings seen after any chunk of the signal.
        float maxMomentary, maxShortTerm;
        float steadyShortTerm; // every short-term value from 3 s on
    };

    // Worked example for 3341-5: all three parts pass both gates, so integrated is their power
    // mean, (2 × 20 × 10^-2.6 + 20.1 × 10^-2) / 60.1 ≈ 0.00502, and 10·log10(0.00502) ≈ -23.0.
    const std::vector<LoudnessCase>& loudnessCases()
    {
        // Built once into a static and reused across both rates. The burst cases place tone starts
        // on multiples of 0.1 s, so a block boundary falls on each start. The 0.4 s bursts are
        // exactly one momentary window long, so the momentary maximum reaches -23 only when a
        // window lines up with a burst. The 3 s bursts do the same for the short-term window.
        static const std::vector<LoudnessCase> cases {
            { "3341-1", { { 20.0, -23.0 } }, -23.0f, -23.0f, -23.0f, unchecked, unchecked, unchecked },
            { "3341-2", { { 20.0, -33.0 } }, -33.0f, -33.0f, -33.0f, unchecked, unchecked, unchecked },
            { "3341-3", { { 10.0, -36.0 }, { 60.0, -23.0 }, { 10.0, -36.0 } }, unchecked, unchecked, -23.0f, unchecked, unchecked, unchecked },
            { "3341-4", { { 10.0, -72.0 }, { 10.0, -36.0 }, { 60.0, -23.0 }, { 10.0, -36.0 }, { 10.0, -72.0 } },
              unchecked, unchecked, -23.0f, unchecked, unchecked, unchecked },
            { "3341-5", { { 20.0, -26.0 }, { 20.1, -20.0 }, { 20.0, -26.0 } }, unchecked, unchecked, -23.0f, unchecked, unchecked, unchecked },
            { "3341-9", [] {
                  // Twenty 3 s periods: any 3 s short-term window holds 1.34 s at -20 and 1.66 s
                  // at -30. That gives (1.34 × 0.01 + 1.66 × 0.001) / 3 ≈ 0.00502, about -23.0
                  // LUFS.
                  std::vector<SineSegment> s;
                  for (int i = 0; i < 20; ++i)
                  {
                      s.push_back ({ 1.34, -20.0 });
                      s.push_back ({ 1.66, -30.0 });
                  }
                  return s;
              }(),
              unchecked, unchecked, unchecked, unchecked, unchecked, -23.0f },
            { "short-term burst", { { 2.0, -300.0 }, { 3.0, -23.0 }, { 2.0, -300.0 } }, unchecked, unchecked, unchecked, unchecked, -23.0f, unchecked },
            { "short-term burst late", { { 4.7, -300.0 }, { 3.0, -23.0 }, { 1.0, -300.0 } }, unchecked, unchecked, unchecked, unchecked, -23.0f, unchecked },
            { "momentary burst", { { 3.0, -300.0 }, { 0.4, -23.0 }, { 1.0, -300.0 } }, unchecked, unchecked, unchecked, -23.0f, unchecked, unchecked },
            { "momentary bursts", { { 3.3, -300.0 }, { 0.4, -23.0 }, { 0.6, -300.0 }, { 0.4, -23.0 }, { 1.0, -300.0 } },
              unchecked, unchecked, unchecked, -23.0f, unchecked, unchecked },
            // Blocks louder than the top histogram bin keep their exact energy.
            { "above top bin", { { 10.0, 15.0 } }, unchecked, unchecked, 15.0f, unchecked, unchecked, unchecked },
            // The relative gate (about -33 LUFS) drops the quiet half; the three gating blocks that
            // straddle the step still count.
            { "quiet half gated", { { 10.0, -20.0 }, { 10.0, -40.0 } }, unchecked, unchecked, -20.1f, unchecked, unchecked, unchecked },
        };
        return cases;
    }

    // Skips the comparison when the expectation is NaN, so an absent expectation never fails; what
    // is streamed into the failure message.
    void expectNearIfChecked (float actual, float expected, float tolerance, const char* what)
    {
        if (! std::isnan (expected))
        {
            EXPECT_NEAR (actual, expected, tolerance) << what;
        }
    }
}

// Each case runs at both rates and is fed in chunks of exactly one meter block. After every full
// chunk both meters cover the same window, so they can be compared reading by reading.
TEST (LoudnessMeter, MatchesEbuTech3341AndLibebur128)
{
    for (const double rate : { 44100.0, 48000.0 })
    {
        for (const auto& c : loudnessCases())
        {
            SCOPED_TRACE (testing::Message() << c.name << " at " << rate << " Hz");

            LoudnessMeter meter;
            meter.prepare (rate);
            // ReferenceLoudness takes the rate as an integer; both rates here are whole numbers,
            // so the cast loses nothing.
            ReferenceLoudness ref ((unsigned long) rate);
            ASSERT_TRUE (ref.valid());

            const auto signal = sineSegments (rate, 1000.0, c.segments);
            // Chunks are one meter block, 4410 samples at 44.1 kHz and 4800 at 48 kHz. The final
            // chunk may be shorter and is then left out of the window comparisons.
            const size_t block = (size_t) LoudnessMeter::blockLengthFor (rate);
            const size_t settled = (size_t) (3.0 * rate);

            // -1000 starts below any reading, including the -100 the meter shows before it has
            // data.
            float maxMomentary = -1000.0f, maxShortTerm = -1000.0f;
            double worstMomentary = 0.0, worstShortTerm = 0.0, worstSteady = 0.0;

            for (size_t pos = 0; pos < signal.size(); pos += block)
            {
                const size_t n = std::min (block, signal.size() - pos);
                // The same mono sine goes to both channels of both meters.
                meter.process (signal.data() + pos, signal.data() + pos, (int) n);
                ref.add (signal.data() + pos, signal.data() + pos, n);

                const auto r = read (meter);
                maxMomentary = std::max (maxMomentary, r.momentary);
                maxShortTerm = std::max (maxShortTerm, r.shortTerm);

                // At block boundaries both meters look at the same window; the reference's early
                // short-term values count the unfilled window as silence, so start at 3 s.
                if (n == block && pos + n >= settled)
                {
                    // Reference readings at or below -70 are skipped, which keeps silent
                    // stretches, where the two meters need not agree on a floor, out of the
                    // comparison.
                    if (ref.momentary() > -70.0)
                        worstMomentary = std::max (worstMomentary, std::abs (r.momentary - ref.momentary()));
                    if (ref.shortTerm() > -70.0)
                        worstShortTerm = std::max (worstShortTerm, std::abs (r.shortTerm - ref.shortTerm()));
                    if (! std::isnan (c.steadyShortTerm))
                        worstSteady = std::max (worstSteady, std::abs ((double) (r.shortTerm - c.steadyShortTerm)));
                }
            }

            EXPECT_LT (worstMomentary, 0.1);
            EXPECT_LT (worstShortTerm, 0.1);
            EXPECT_LT (worstSteady, 0.1);

            const auto r = read (meter);
            expectNearIfChecked (r.momentary, c.finalMomentary, 0.1f, "final momentary");
            expectNearIfChecked (r.shortTerm, c.finalShortTerm, 0.1f, "final short-term");
            expectNearIfChecked (maxMomentary, c.maxMomentary, 0.1f, "max momentary");
            expectNearIfChecked (maxShortTerm, c.maxShortTerm, 0.1f, "max short-term");

            // Integrated is checked against the case's fixed target and against the reference.
            if (! std::isnan (c.integrated))
            {
                EXPECT_NEAR (r.integrated, c.integrated, 0.1f);
                EXPECT_NEAR (r.integrated, ref.integrated(), 0.1);
            }
        }
    }
}

// Uses a 997 Hz sine at 44.1 kHz, where a block is 4410 samples, to pin down exactly when each
// reading first appears and how a one-sided signal compares.
TEST (LoudnessMeter, SineAnchorsAndWarmUp)
{
    const double rate = 44100.0;
    const auto sine = sineSegments (rate, 997.0, { { 2.0, -20.0 } });
    // Right channel for leftOnly.
    const std::vector<float> silence (sine.size(), 0.0f);

    LoudnessMeter both, leftOnly;
    both.prepare (rate);
    leftOnly.prepare (rate);
    EXPECT_EQ (read (both), (Readings { -100.0f, -100.0f, -100.0f }));

    // Nothing before the first 100 ms block completes.
    both.process (sine.data(), sine.data(), 4409);
    EXPECT_EQ (read (both), (Readings { -100.0f, -100.0f, -100.0f }));

    // -20.00 here would mean the high-pass numerator was left undivided.
    both.process (sine.data() + 4409, sine.data() + 4409, 1);
    // After a single 100 ms block the short-term value already equals the sine's level. So it
    // averages the blocks it has, rather than counting the rest of its 3 s window as silence.
    EXPECT_NEAR (both.shortTermLufs.load(), -20.04f, 0.01f);
    EXPECT_EQ (both.momentaryLufs.load(), -100.0f);
    EXPECT_EQ (both.integratedLufs.load(), -100.0f);

    // Momentary and integrated wait for four blocks.
    both.process (sine.data() + 4410, sine.data() + 4410, 3 * 4410 - 1);
    EXPECT_EQ (both.momentaryLufs.load(), -100.0f);
    EXPECT_EQ (both.integratedLufs.load(), -100.0f);
    both.process (sine.data() + 4 * 4410 - 1, sine.data() + 4 * 4410 - 1, 1);
    EXPECT_NEAR (both.momentaryLufs.load(), -20.04f, 0.02f);
    EXPECT_NEAR (both.integratedLufs.load(), -20.04f, 0.02f);

    // One channel carries half the power.
    const size_t rest = 4 * 4410;
    // Brings both meters to the end of the 2 s sine so both have seen the same length.
    both.process (sine.data() + rest, sine.data() + rest, (int) (sine.size() - rest));
    leftOnly.process (sine.data(), silence.data(), (int) sine.size());
    const auto a = read (both), b = read (leftOnly);
    // 3.01 dB is 10·log10(2): silencing one channel halves the summed channel power, and all three
    // readings drop by the same amount.
    EXPECT_NEAR (a.shortTerm - b.shortTerm, 3.01f, 0.02f);
    EXPECT_NEAR (a.momentary - b.momentary, 3.01f, 0.02f);
    EXPECT_NEAR (a.integrated - b.integrated, 3.01f, 0.02f);
}

// The RLB values have b0 equal to b2 and b1 equal to -2 × b0, the numerator shape of a
// second-order high-pass.
TEST (LoudnessMeter, KWeightingCoefficientsAt48k)
{
    const auto pre = LoudnessMeter::designPreFilter (48000.0);
    const auto rlb = LoudnessMeter::designRlbFilter (48000.0);

    struct Case { const char* name; double actual, expected; };
    const Case cases[] = {
        { "pre b0", pre.b0, 1.53512486 }, { "pre b1", pre.b1, -2.69169619 }, { "pre b2", pre.b2, 1.19839281 },
        { "pre a1", pre.a1, -1.69065929 }, { "pre a2", pre.a2, 0.73248077 },
        { "rlb b0", rlb.b0, 0.99502993 }, { "rlb b1", rlb.b1, -1.99005985 }, { "rlb b2", rlb.b2, 0.99502993 },
        { "rlb a1", rlb.a1, -1.99004745 }, { "rlb a2", rlb.a2, 0.99007225 },
    };

    // 5e-9 is half a unit in the eighth decimal, so each computed coefficient must round to the
    // listed digits.
    for (const auto& c : cases)
        EXPECT_NEAR (c.actual, c.expected, 5.0e-9) << c.name;
}

// Block length is rate / 10 rounded to nearest, with at least one sample. 44100.4 gives 4410.04 →
// 4410 and 44105 gives 4410.5 → 4411. At rate 4, 0.4 would round to 0 but is held at 1.
TEST (LoudnessMeter, BlockLengthIsNearestTenthOfASecond)
{
    struct Case { double rate; int samples; };
    const Case cases[] = { { 44100.0, 4410 }, { 44100.4, 4410 }, { 44105.0, 4411 }, { 48000.0, 4800 },
                           { 96000.0, 9600 }, { 4.0, 1 }, { 1.0, 1 } };
    for (const auto& c : cases)
        EXPECT_EQ (LoudnessMeter::blockLengthFor (c.rate), c.samples) << c.rate;

    // The short-term value appears exactly when the first block is full.
    const auto sig = testsignals::whiteNoise (4411, 0.5f, 3);
    LoudnessMeter m;
    m.prepare (44105.0);
    m.process (sig.data(), sig.data(), 4410);
    EXPECT_EQ (m.shortTermLufs.load(), -100.0f);
    m.process (sig.data() + 4410, sig.data() + 4410, 1);
    // Any value above -30 is far from the -100 placeholder, showing a real reading was posted.
    EXPECT_GT (m.shortTermLufs.load(), -30.0f);
}

// Uses 4.3 s of different noise on each channel, processed in one call and in chunks of 1, 7, 512
// and 4801 samples. 4801 is one more than the 4800-sample block, so chunk edges drift across block
// edges.
TEST (LoudnessMeter, ChunkingDoesNotChangeTheReadings)
{
    const double rate = 48000.0;
    const size_t n = (size_t) (4.3 * rate);
    const auto left = testsignals::whiteNoise (n, 0.4f, 11), right = testsignals::whiteNoise (n, 0.2f, 12);

    LoudnessMeter whole;
    whole.prepare (rate);
    whole.process (left.data(), right.data(), (int) n);

    for (const size_t chunk : { (size_t) 1, (size_t) 7, (size_t) 512, (size_t) 4801 })
    {
        LoudnessMeter pieces;
        pieces.prepare (rate);
        for (size_t pos = 0; pos < n; pos += chunk)
            pieces.process (left.data() + pos, right.data() + pos, (int) std::min (chunk, n - pos));
        EXPECT_EQ (read (pieces), read (whole)) << chunk;
    }
}

TEST (LoudnessMeter, ResetRequestStartsOverOnTheNextCall)
{
    const double rate = 44100.0;
    const auto loud = testsignals::whiteNoise ((size_t) (2.0 * rate), 0.9f, 5);
    const auto quiet = testsignals::whiteNoise ((size_t) (1.5 * rate), 0.05f, 6);

    LoudnessMeter meter, fresh;
    meter.prepare (rate);
    fresh.prepare (rate);
    meter.process (loud.data(), loud.data(), (int) loud.size());
    // Confirms the loud noise actually raised integrated, so clearing it below is observable.
    ASSERT_GT (meter.integratedLufs.load(), -10.0f);

    // Several requests collapse into one clear, taken even by an empty call.
    meter.resetRequested = true;
    meter.resetRequested = true;
    meter.process (loud.data(), loud.data(), 0);
    // process clears the flag, showing the request was consumed.
    EXPECT_FALSE (meter.resetRequested.load());
    EXPECT_EQ (read (meter), (Readings { -100.0f, -100.0f, -100.0f }));

    // Filter state went too: the meter now reads exactly what a fresh one reads.
    meter.process (quiet.data(), quiet.data(), (int) quiet.size());
    fresh.process (quiet.data(), quiet.data(), (int) quiet.size());
    EXPECT_EQ (read (meter), read (fresh));

    // prepare() drops everything as well.
    meter.prepare (rate);
    EXPECT_EQ (read (meter), (Readings { -100.0f, -100.0f, -100.0f }));
}

// Integrated starts at -100 and, once set, is not moved by blocks below the absolute gate.
TEST (LoudnessMeter, IntegratedHoldsThroughQuietAndSilence)
{
    const double rate = 48000.0;

    // Every gating block below the absolute gate: nothing to integrate.
    {
        // -75 lies below the -70 absolute gate, so every gating block is excluded. Integrated
        // stays at -100 while momentary still tracks the level.
        const auto quiet = sineSegments (rate, 1000.0, { { 3.0, -75.0 } });
        LoudnessMeter m;
        m.prepare (rate);
        m.process (quiet.data(), quiet.data(), (int) quiet.size());
        EXPECT_EQ (m.integratedLufs.load(), -100.0f);
        EXPECT_NEAR (m.momentaryLufs.load(), -75.0f, 0.1f);
    }

    // After 400 ms of silence no gating block overlaps the loud passage any more.
    {
        const auto sig = sineSegments (rate, 1000.0, { { 3.0, -18.0 }, { 5.0, -300.0 } });
        const size_t loudEnd = (size_t) (3.0 * rate);
        // A gating block spans 400 ms, so from 3.4 s on every new block lies wholly in silence.
        const size_t settled = loudEnd + (size_t) (0.4 * rate);

        LoudnessMeter m;
        m.prepare (rate);
        m.process (sig.data(), sig.data(), (int) settled);
        const float held = m.integratedLufs.load();

        ReferenceLoudness ref ((unsigned long) rate);
        // The reference gets the whole signal; its trailing silence is gated out, so its
        // integrated should equal the held value.
        ref.add (sig.data(), sig.data(), sig.size());
        EXPECT_NEAR (held, ref.integrated(), 0.1);

        m.process (sig.data() + settled, sig.data() + settled, (int) (sig.size() - settled));
        // Exact equality: the remaining 4.6 s of silence must leave integrated untouched.
        EXPECT_EQ (m.integratedLufs.load(), held);
    }
}
