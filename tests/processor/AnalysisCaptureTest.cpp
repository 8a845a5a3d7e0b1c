#include <gtest/gtest.h>

#include "support/TestSignals.h"

#include "processor/AnalysisCapture.h"
#include "support/ReferenceLoudness.h"
#include "support/SineSegments.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace
{

    std::vector<float> scaled (const std::vector<float>& v, float gain)
    {
        std::vector<float> out (v);
        for (auto& x : out)
            x *= gain;
        return out;
    }

    // Pushes in host-sized blocks and drains about every 50 ms, as the processor and the timer do.
    void feed (AnalysisCapture& c, const std::vector<float>& left, const std::vector<float>& right,
               float lowSplit = 150.0f, float highSplit = 4000.0f)
    {
        const size_t block = 512;
        for (size_t pos = 0; pos < left.size(); pos += block)
        {
            c.push (left.data() + pos, right.data() + pos, (int) std::min (block, left.size() - pos));
            if ((pos / block) % 4 == 3)
                c.processPending (lowSplit, highSplit);
        }
        c.processPending (lowSplit, highSplit);
    }

    AnalysisSnapshot snapshotOf (AnalysisCapture& c)
    {
        AnalysisSnapshot s;
        s.seconds = -1.0; // getSnapshot must overwrite every field
        c.getSnapshot (s);
        return s;
    }

    int64_t framesOf (AnalysisCapture& c, double rate)
    {
        return (int64_t) std::llround (snapshotOf (c).seconds * rate / AnalysisCapture::hopSize);
    }

    void expectEmpty (const AnalysisSnapshot& s)
    {
        EXPECT_EQ (s.seconds, 0.0);
        for (float b : s.bandDb)
            EXPECT_EQ (b, 0.0f);
        EXPECT_EQ (s.integratedLufs, -100.0f);
        EXPECT_EQ (s.loudnessRange, 0.0f);
        EXPECT_EQ (s.peakP90Db, -100.0f);
        EXPECT_EQ (s.sideToMidDb, -100.0f);
        EXPECT_EQ (s.bassSideToMidDb, -100.0f);
        EXPECT_EQ (s.correlation, 1.0f);
        EXPECT_EQ (s.lowBandP90Db, -100.0f);
        EXPECT_EQ (s.midBandP90Db, -100.0f);
        EXPECT_EQ (s.highBandP90Db, -100.0f);
    }

    void expectSameAnalysis (const AnalysisSnapshot& a, const AnalysisSnapshot& b)
    {
        EXPECT_EQ (a.seconds, b.seconds);
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ (a.bandDb[i], b.bandDb[i]) << i;
        EXPECT_EQ (a.integratedLufs, b.integratedLufs);
        EXPECT_EQ (a.peakP90Db, b.peakP90Db);
        EXPECT_EQ (a.sideToMidDb, b.sideToMidDb);
        EXPECT_EQ (a.bassSideToMidDb, b.bassSideToMidDb);
        EXPECT_EQ (a.correlation, b.correlation);
        EXPECT_EQ (a.lowBandP90Db, b.lowBandP90Db);
        EXPECT_EQ (a.midBandP90Db, b.midBandP90Db);
        EXPECT_EQ (a.highBandP90Db, b.highBandP90Db);
    }

    // Alternating +a, -a: a peak of exactly a with mean power a^2.
    void appendSquare (std::vector<float>& v, size_t n, double dbfs)
    {
        const auto a = (float) std::pow (10.0, dbfs / 20.0);
        for (size_t i = 0; i < n; ++i)
            v.push_back ((i % 2 == 0) ? a : -a);
    }
}

TEST (AnalysisCapture, EmptyUntilAFrameIsCounted)
{
    AnalysisCapture unprepared;
    unprepared.push (nullptr, nullptr, 0);
    unprepared.processPending (150.0f, 4000.0f);
    expectEmpty (snapshotOf (unprepared));

    const double rate = 44100.0;
    AnalysisCapture c;
    c.prepare (rate);
    expectEmpty (snapshotOf (c));

    // Digital silence, then a sine whose mean power sits just under the counting threshold (3e-6).
    const std::vector<float> silence (8192, 0.0f);
    feed (c, silence, silence);
    const auto quiet = sineSegments (rate, 1000.0, { { 5.0, 20.0 * std::log10 (2.4e-3) } });
    feed (c, quiet, quiet);
    expectEmpty (snapshotOf (c));

    // Just over it every hop counts, and the embedded meter has been measuring all along.
    const auto louder = sineSegments (rate, 1000.0, { { 0.2, 20.0 * std::log10 (2.5e-3) } });
    feed (c, louder, louder);
    const auto s = snapshotOf (c);
    EXPECT_GE (framesOf (c, rate), 3);
    EXPECT_NEAR (s.integratedLufs, 20.0f * std::log10 (2.4e-3f), 0.2f);
}

TEST (AnalysisCapture, FifoDropsWholeCallsThatDoNotFit)
{
    const double rate = 44100.0;
    const auto left = testsignals::whiteNoise (300000, 0.5f, 1), right = testsignals::whiteNoise (300000, 0.5f, 2);
    auto framesFor = [] (int64_t samples) { return samples < 4096 ? 0 : 1 + (samples - 4096) / 2048; };

    // The FIFO holds one frame less than its capacity.
    {
        AnalysisCapture c;
        c.prepare (rate);
        c.push (left.data(), right.data(), AnalysisCapture::fifoCapacity - 1);
        c.push (left.data(), right.data(), 1);
        c.processPending (150.0f, 4000.0f);
        EXPECT_EQ (framesOf (c, rate), framesFor (AnalysisCapture::fifoCapacity - 1));
        EXPECT_NE (framesFor (AnalysisCapture::fifoCapacity - 1), framesFor (AnalysisCapture::fifoCapacity));
    }

    // A call larger than the FIFO writes nothing; the FIFO stays usable.
    {
        AnalysisCapture c;
        c.prepare (rate);
        c.push (left.data(), right.data(), 300000);
        c.processPending (150.0f, 4000.0f);
        EXPECT_EQ (framesOf (c, rate), 0);
        c.push (left.data(), right.data(), 4096);
        c.processPending (150.0f, 4000.0f);
        EXPECT_EQ (framesOf (c, rate), 1);
    }

    // A call that only partly fits is dropped whole, not cut to the free space.
    {
        AnalysisCapture c;
        c.prepare (rate);
        c.push (left.data(), right.data(), 262000);
        c.push (left.data(), right.data(), 512); // 143 would fit
        c.processPending (150.0f, 4000.0f);
        c.push (left.data(), right.data(), 96);
        c.processPending (150.0f, 4000.0f);
        EXPECT_EQ (framesOf (c, rate), framesFor (262000 + 96));
        EXPECT_NE (framesFor (262000 + 96), framesFor (262000 + 143 + 96));
    }
}

TEST (AnalysisCapture, WrapAroundKeepsTheSamplesInOrder)
{
    const double rate = 48000.0;
    const size_t n = 300000;
    auto left = testsignals::whiteNoise (n, 1.0f, 3), right = testsignals::whiteNoise (n, 1.0f, 4);
    for (size_t i = 0; i < n; ++i) // a rising envelope, so order shows in every statistic
    {
        const float g = 0.01f + 0.9f * (float) i / (float) n;
        left[i] *= g;
        right[i] *= 0.5f * g;
    }

    auto run = [&] (size_t firstPush)
    {
        AnalysisCapture c;
        c.prepare (rate);
        c.push (left.data(), right.data(), (int) firstPush);
        c.processPending (150.0f, 4000.0f);
        c.push (left.data() + firstPush, right.data() + firstPush, (int) (n - firstPush));
        c.processPending (150.0f, 4000.0f);
        return snapshotOf (c);
    };

    // 200000 + 100000 crosses the end of the ring; 150000 + 150000 does not.
    expectSameAnalysis (run (200000), run (150000));
}

TEST (AnalysisCapture, OneFramePerHop)
{
    const double rate = 44100.0;
    const auto sig = testsignals::whiteNoise (20000, 0.5f, 5);

    struct Step { int push; int64_t frames; };
    const Step steps[] = { { 4095, 0 }, { 1, 1 }, { 2048, 2 }, { 2047, 2 }, { 1, 3 }, { 4096, 5 }, { 100, 5 } };

    AnalysisCapture c;
    c.prepare (rate);
    size_t pos = 0;
    for (const auto& s : steps)
    {
        c.push (sig.data() + pos, sig.data() + pos, s.push);
        c.processPending (150.0f, 4000.0f);
        pos += (size_t) s.push;
        EXPECT_EQ (snapshotOf (c).seconds, 2048.0 * (double) s.frames / rate) << "after " << pos;
    }
}

TEST (AnalysisCapture, StereoRelations)
{
    const double rate = 44100.0;
    const size_t n = 44100;
    const auto a = testsignals::whiteNoise (n, 0.5f, 7), b = testsignals::whiteNoise (n, 0.5f, 8);
    const std::vector<float> zeros (n, 0.0f);

    struct Case
    {
        const char* name;
        std::vector<float> left, right;
        float correlation, sideToMid; // NaN side-to-mid: only its sign is checked, by sideSign
        int sideSign;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        { "identical", a, a, 1.0f, nan, -1 },
        { "opposite", a, scaled (a, -1.0f), -1.0f, nan, +1 },
        { "independent", a, b, 0.0f, 0.0f, 0 },
        { "left only", a, zeros, 0.0f, 0.0f, 0 },
        { "right at half", a, scaled (a, 0.5f), 1.0f, 20.0f * std::log10 (1.0f / 3.0f), 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        AnalysisCapture capture;
        capture.prepare (rate);
        feed (capture, c.left, c.right);
        const auto s = snapshotOf (capture);

        EXPECT_NEAR (s.correlation, c.correlation, 0.05f);
        if (c.sideSign == 0)
        {
            EXPECT_NEAR (s.sideToMidDb, c.sideToMid, 0.5f);
            EXPECT_NEAR (s.bassSideToMidDb, c.sideToMid, 1.5f);
        }
        else
        {
            // Only the guard term is left on one side of the ratio.
            EXPECT_GT (s.sideToMidDb * (float) c.sideSign, 150.0f);
            EXPECT_GT (s.bassSideToMidDb * (float) c.sideSign, 150.0f);
        }
    }
}

TEST (AnalysisCapture, BinsOnBandEdgesCountUpward)
{
    // A tone centred on bin k of a periodic Hann frame leaves |X|^2 in the ratio 1/4 : 1 : 1/4 at
    // bins k-1, k, k+1; normalised, a sine of amplitude A puts A^2/12, A^2/3, A^2/12 there.
    const double a2 = 0.25; // A = 0.5 in both channels, all of it mid
    const auto db = [] (double p, double octaves) { return (float) (10.0 * std::log10 (p / octaves)); };

    struct Case { double rate; double hz; size_t band; float expectedDb; };
    const Case cases[] = {
        // At 40960 Hz bins are 10 Hz apart. 20 Hz is the first bin analysed: 10 Hz is not.
        { 40960.0, 20.0, 0, db (a2 / 3.0 + a2 / 12.0, std::log2 (3.0)) },
        // The bin at exactly 1000 Hz belongs to 1000-3000 Hz.
        { 40960.0, 1000.0, 3, db (a2 / 12.0, std::log2 (2.5)) },
        { 40960.0, 1000.0, 4, db (a2 / 3.0 + a2 / 12.0, std::log2 (3.0)) },
        // At 22050 Hz the Nyquist frequency cuts band 6 and leaves band 7 at the 0.1-octave floor.
        { 22050.0, 8000.0, 6, db (a2 / 2.0, std::log2 (11025.0 / 6000.0)) },
        { 22050.0, 8000.0, 7, -200.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.hz << " Hz at " << c.rate << " Hz, band " << c.band);
        const auto tone = sineSegments (c.rate, c.hz, { { 1.0, 20.0 * std::log10 (0.5) } });
        AnalysisCapture capture;
        capture.prepare (c.rate);
        feed (capture, tone, tone);
        EXPECT_NEAR (snapshotOf (capture).bandDb[c.band], c.expectedDb, 0.05f);
    }
}

TEST (AnalysisCapture, SplitBinsOnTheCrossoverCountUpward)
{
    // Same bin arithmetic as above at 40960 Hz: the bin at exactly the split frequency goes up.
    const double rate = 40960.0;
    const auto db = [] (double p) { return (float) (10.0 * std::log10 (p)); };
    const double a2 = 0.25;
    const float none = -100.0f;

    struct Case { double hz; float low, mid, high; };
    const Case cases[] = {
        { 150.0, db (a2 / 12.0), db (a2 / 3.0 + a2 / 12.0), none },
        { 4000.0, none, db (a2 / 12.0), db (a2 / 3.0 + a2 / 12.0) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.hz);
        const auto tone = sineSegments (rate, c.hz, { { 1.0, 20.0 * std::log10 (0.5) } });
        AnalysisCapture capture;
        capture.prepare (rate);
        feed (capture, tone, tone, 150.0f, 4000.0f);
        const auto s = snapshotOf (capture);

        // Histogram bins are 0.5 dB wide; an empty band sits far below -100 and reads the bottom bin.
        auto expectBand = [] (float actual, float expected)
        {
            if (expected == -100.0f)
            {
                EXPECT_EQ (actual, AnalysisCapture::histogramBinCentre (0));
            }
            else
            {
                EXPECT_NEAR (actual, expected, 0.5f);
            }
        };
        expectBand (s.lowBandP90Db, c.low);
        expectBand (s.midBandP90Db, c.mid);
        expectBand (s.highBandP90Db, c.high);
    }
}

TEST (AnalysisCapture, PercentilesWalkTheHistogram)
{
    // Three frames peaking at -10.2, -6.2 and -3.2 dBFS; the first half of the first frame is
    // only window lead-in and is not part of its peak.
    std::vector<float> sig;
    appendSquare (sig, 2048, 0.0);
    appendSquare (sig, 2048, -10.2);
    appendSquare (sig, 2048, -6.2);
    appendSquare (sig, 2048, -3.2);

    AnalysisCapture c;
    c.prepare (48000.0);
    feed (c, sig, sig);
    EXPECT_FLOAT_EQ (snapshotOf (c).peakP90Db, -3.25f);

    struct BinCase { float value; int bin; };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const auto& b : { BinCase { -150.0f, 0 }, BinCase { -99.5f, 1 }, BinCase { -3.2f, 193 },
                           BinCase { 9.99f, 219 }, BinCase { 40.0f, 219 }, BinCase { nan, 0 } })
        EXPECT_EQ (AnalysisCapture::histogramBin (b.value), b.bin) << b.value;

    // Targets are ceil(total x q) with q in single precision: 10 x 0.1f is just over 1.
    AnalysisCapture::Histogram h {};
    EXPECT_EQ (AnalysisCapture::percentile (h, 0.9f), -100.0f);
    for (size_t i = 0; i < 10; ++i)
        h[i] = 1;
    EXPECT_EQ (AnalysisCapture::percentile (h, 0.9f), AnalysisCapture::histogramBinCentre (8));
    EXPECT_EQ (AnalysisCapture::percentile (h, 0.1f), AnalysisCapture::histogramBinCentre (1));
}

TEST (AnalysisCapture, LoudnessRangeMatchesEbuTech3342)
{
    struct Case { const char* name; std::vector<SineSegment> segments; float range; };
    const Case cases[] = {
        { "3342-1", { { 20.0, -20.0 }, { 20.0, -30.0 } }, 10.0f },
        { "3342-2", { { 20.0, -20.0 }, { 20.0, -15.0 } }, 5.0f },
        { "3342-3", { { 20.0, -40.0 }, { 20.0, -20.0 } }, 20.0f },
        { "3342-4", { { 20.0, -50.0 }, { 20.0, -35.0 }, { 20.0, -20.0 }, { 20.0, -35.0 }, { 20.0, -50.0 } }, 15.0f },
        // Every gated short-term value in one histogram bin.
        { "steady", { { 20.0, -23.0 } }, 0.0f },
    };

    for (const double rate : { 44100.0, 48000.0 })
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << c.name << " at " << rate << " Hz");
            const auto sig = sineSegments (rate, 1000.0, c.segments);

            AnalysisCapture capture;
            capture.prepare (rate);
            feed (capture, sig, sig);
            const auto s = snapshotOf (capture);

            ReferenceLoudness ref ((unsigned long) rate);
            ref.add (sig.data(), sig.data(), sig.size());

            EXPECT_NEAR (s.loudnessRange, c.range, 1.0f);
            EXPECT_NEAR (s.loudnessRange, ref.range(), 1.0);
            EXPECT_NEAR (s.integratedLufs, ref.integrated(), 0.1);
        }
    }
}

TEST (AnalysisCapture, ResetStartsOverButKeepsLaterPushes)
{
    const double rate = 44100.0;
    const auto loudL = testsignals::whiteNoise (3 * 44100, 0.9f, 9), loudR = testsignals::whiteNoise (3 * 44100, 0.7f, 10);
    const auto quietL = testsignals::whiteNoise (5 * 44100, 0.1f, 11), quietR = testsignals::whiteNoise (5 * 44100, 0.05f, 12);

    AnalysisCapture used, fresh;
    used.prepare (rate);
    fresh.prepare (rate);

    // Drained and undrained loud audio, then a reset: nothing of it may remain, meter included.
    feed (used, loudL, loudR);
    used.push (loudL.data(), loudR.data(), 44100);
    used.reset();
    expectEmpty (snapshotOf (used));

    feed (used, quietL, quietR);
    feed (fresh, quietL, quietR);
    const auto a = snapshotOf (used), b = snapshotOf (fresh);
    expectSameAnalysis (a, b);
    EXPECT_EQ (a.loudnessRange, b.loudnessRange);

    // prepare() at a new rate also starts from nothing.
    used.prepare (48000.0);
    expectEmpty (snapshotOf (used));
}
