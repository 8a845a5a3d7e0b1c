/*
 * Turns the meters' atomic values and the raw parameters into display strings and palette colours
 * for the loudness view. RESET sets the meters' reset flags and drops the true-peak hold. MATCH
 * TARGET computes a new limiter gain and records it as a single undo step, then restarts the
 * readings.
 */
#include "LoudnessReadings.h"

#include "assistant/Suggestions.h"
#include "processor/TorvalProcessor.h"

namespace velm::torval::ui
{
    const juce::String dashText { juce::CharPointer_UTF8 ("\xe2\x80\x94") };

    namespace
    {
        // At or below these values a reading counts as unmeasured and shows the dash.
        constexpr float unmeasuredLufs = -69.0f;
        constexpr float unmeasuredPeakDb = -99.0f;
        constexpr float maxLimiterGainDb = 24.0f;

        juce::String lufsText (float lufs)
        {
            return (lufs <= unmeasuredLufs ? dashText : oneDecimal (lufs)) + " LUFS";
        }
    }

    LoudnessReadings LoudnessReadings::read (TorvalProcessor& p)
    {
        const auto& rp = *p.rawParams;
        const float integrated = p.outputMeter.integratedLufs.load();
        const float truePeak = p.maxTruePeakDb.load();

        LoudnessReadings r;
        r.measured = integrated > unmeasuredLufs;
        r.integrated = r.measured ? oneDecimal (integrated) : dashText;
        if (r.measured)
        {
            // For integrated -12.3 and target -14, d = 1.7, shown as "+1.7 LU vs target" in entry
            // 10 because |d| > 1.
            const float d = integrated - rp.get (RawParams::targetLufs);
            r.distance = (d >= 0.0f ? "+" : "") + oneDecimal (d) + " LU vs target";
            r.distanceColour = std::abs (d) <= 1.0f ? 9 : 10;
        }

        r.rows[0] = { "SHORT-TERM", lufsText (p.outputMeter.shortTermLufs.load()), 8 };
        r.rows[1] = { "MOMENTARY", lufsText (p.outputMeter.momentaryLufs.load()), 8 };

        // Entry 10 appears only while the limiter is on and the peak is more than 0.05 dB over the
        // ceiling: ceiling -1.0, peak -0.9.
        const bool overCeiling = truePeak > rp.get (RawParams::limCeiling) + 0.05f && rp.isOn (RawParams::limOn);
        r.rows[2] = { "TRUE PEAK", truePeak <= unmeasuredPeakDb ? dashText : oneDecimal (truePeak) + " dBTP",
                      overCeiling ? 10 : 8 };
        return r;
    }

    void restartLoudnessReadings (TorvalProcessor& p)
    {
        p.outputMeter.resetRequested = true;
        p.inputMeter.resetRequested = true;
        // -100 is below the -99 threshold, so the TRUE PEAK row shows the dash until a higher
        // value is stored.
        p.maxTruePeakDb = -100.0f;
    }

    void matchLoudnessTarget (TorvalProcessor& p)
    {
        // The limiter gain acts only while the limiter runs: raising it with the limiter off
        // changes nothing now and jumps on the audio the moment the limiter is switched on.
        if (! p.rawParams->isOn (RawParams::limOn))
        {
            p.statusMessage = "Turn the limiter on first - MATCH TARGET sets its gain.";
            return;
        }

        const float integrated = p.outputMeter.integratedLufs.load();
        if (integrated <= unmeasuredLufs)
        {
            p.statusMessage = "Play some audio first - no loudness measured yet.";
            return;
        }

        const auto& rp = *p.rawParams;
        // The new gain is the current gain plus the target minus the measurement, kept within 0 to
        // 24 dB: gain 3, target -14 and integrated -18 give 7 dB.
        const float gain = juce::jlimit (0.0f, maxLimiterGainDb,
                                         rp.get (RawParams::limGain) + (rp.get (RawParams::targetLufs) - integrated));

        // Changes still waiting for the parameter state's timer belong to the step before this one.
        p.apvts.copyState();
        p.undoManager.beginNewTransaction ("MATCH TARGET");
        if (auto* param = p.apvts.getParameter ("limGain"))
        {
            // The gesture brackets the change so the host sees a single edit.
            param->beginChangeGesture();
            param->setValueNotifyingHost (param->convertTo0to1 (gain));
            param->endChangeGesture();
        }
        // Record the new gain into this step now, not on the state's timer.
        p.apvts.copyState();

        // The meters restart so the next measurement reflects the new gain alone.
        restartLoudnessReadings (p);
        p.statusMessage = "Limiter gain set to " + oneDecimal (gain) + " dB. Replay the loudest section to re-measure.";
    }
}
