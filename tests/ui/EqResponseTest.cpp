/*
 * Checks eqResponseDb, the function whose values the views draw as the EQ curve, in two ways. The
 * first compares it with four cookbook sections summed here at the processor's rate. The second
 * compares it with the gain the running chain applies to a sine. EqSetting holds the eight EQ
 * parameters, applyEq writes them into a processor, and measuredDb pushes a sine through that
 * processor and reads back the level at the sine's frequency.
 */
#include <gtest/gtest.h>

#include "processor/ChainTestSupport.h"
#include "ui/views/EqResponse.h"

using namespace chaintest;
using velm::torval::ui::eqResponseDb;

namespace
{
    struct EqSetting
    {
        // The field order matches the brace initialisers below: cut, low shelf frequency and gain,
        // mid frequency, gain and Q, then high shelf frequency and gain.
        float lowCut, lowFreq, lowGain, midFreq, midGain, midQ, highFreq, highGain;
    };

    void applyEq (TorvalProcessor& p, const EqSetting& s)
    {
        setParam (p, "lowCut", s.lowCut);
        setParam (p, "lowFreq", s.lowFreq);
        setParam (p, "lowGain", s.lowGain);
        setParam (p, "midFreq", s.midFreq);
        setParam (p, "midGain", s.midGain);
        setParam (p, "midQ", s.midQ);
        setParam (p, "highFreq", s.highFreq);
        setParam (p, "highGain", s.highGain);
    }

    // The textbook model: the four cookbook sections, frequencies already within [5, 0.49 fs].
    double cookbookDb (const EqSetting& s, double f, double rate)
    {
        // The sections run in series, so their dB gains add. The high shelf frequency is capped at
        // 0.49 fs: at 32 kHz a setting of 18000 Hz is evaluated at 15680 Hz, which the last case
        // needs.
        return CookbookSection::highPass (s.lowCut, rate).gainDb (f, rate)
             + CookbookSection::lowShelf (s.lowFreq, s.lowGain, rate).gainDb (f, rate)
             + CookbookSection::peaking (s.midFreq, s.midGain, s.midQ, rate).gainDb (f, rate)
             + CookbookSection::highShelf (std::min ((double) s.highFreq, 0.49 * rate), s.highGain, rate).gainDb (f, rate);
    }

    // Gain of the processor's left channel at one frequency, measured with a sine.
    double measuredDb (TorvalProcessor& p, double frequency, double rate)
    {
        // The first 0.4 s lets the filters settle, and only the next 0.4 s is measured. At 44.1
        // kHz that is 17640 samples each.
        const int settle = (int) (rate * 0.4), measure = (int) (rate * 0.4);
        auto signal = sine (frequency, rate, settle + measure, 0.05f, 0.05f);
        process (p, signal, 512);
        // Dividing by the 0.05 input amplitude gives the linear gain, which is then turned into
        // dB.
        return toDb (amplitudeAt (signal.getReadPointer (0, settle), measure, frequency, rate) / 0.05);
    }

    // Every section is active here. The default-rate case, the 44.1 kHz case and the measured test
    // all reuse it.
    const EqSetting shaped { 40.0f, 120.0f, 4.0f, 1500.0f, -5.0f, 2.0f, 8000.0f, 3.0f };
}

// The curve the views draw is the cookbook model of the four sections at the processor's rate,
// 48 kHz before the host has given one, with frequencies above 0.49 fs evaluated there.
TEST (EqResponse, FollowsTheCookbookModelAtTheProcessorsRate)
{
    struct Case { double rate; EqSetting eq; const char* what; };
    const Case cases[] = {
        { 0.0, shaped, "no rate yet: 48 kHz" },
        { 44100.0, shaped, "44.1 kHz" },
        { 96000.0, { 100.0f, 300.0f, -6.0f, 200.0f, 8.0f, 0.5f, 12000.0f, -4.0f }, "96 kHz" },
        { 32000.0, { 10.0f, 30.0f, 12.0f, 8000.0f, -12.0f, 4.0f, 18000.0f, 12.0f }, "high shelf above 0.49 fs" },
    };
    for (const auto& c : cases)
    {
        TorvalProcessor p;
        // A rate of 0 leaves the processor unconfigured, so the curve must fall back to 48 kHz.
        if (c.rate > 0.0)
            p.setPlayConfigDetails (2, 2, c.rate, 512);
        applyEq (p, c.eq);
        // The reference model uses the same fallback rate.
        const double rate = c.rate > 0.0 ? c.rate : 48000.0;
        for (const double f : { 20.0, 35.0, 90.0, 200.0, 700.0, 1500.0, 3000.0, 7000.0, 12000.0, 15000.0 })
            EXPECT_NEAR (eqResponseDb (p, f), cookbookDb (c.eq, f, rate), 0.01) << c.what << " at " << f << " Hz";
    }
}

TEST (EqResponse, MatchesTheChainsMeasuredResponseAndIsFlatWhileTheEqIsOff)
{
    const double rate = 44100.0;
    TorvalProcessor p;
    // Only the EQ module is on, so the measured gain comes from the EQ alone.
    setModules (p, with (&Modules::eq));
    applyEq (p, shaped);
    prepare (p, rate, 512);

    for (const double f : { 50.0, 120.0, 400.0, 1500.0, 5000.0, 12000.0 })
        EXPECT_NEAR (eqResponseDb (p, f), measuredDb (p, f, rate), 0.05) << f << " Hz";

    // With the EQ off, the curve must be exactly 0 dB, and the audio must be within 0.02 dB of
    // unity.
    setParam (p, "eqOn", 0.0f);
    for (const double f : { 30.0, 1500.0, 12000.0 })
    {
        EXPECT_EQ (eqResponseDb (p, f), 0.0) << f;
        EXPECT_NEAR (measuredDb (p, f, rate), 0.0, 0.02) << f;
    }
}
