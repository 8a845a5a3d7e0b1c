/*
 * Draws a bar chart of how far each analysis band of the measured sound sits from the chosen
 * genre's target, clamped to ±6 dB. The snapshot comes from the input analysis while capture is
 * on, otherwise from the output analysis. readingOf condenses a snapshot into quantised bar tops,
 * colour flags and value texts. paint records that reading as drawn, and a 250 ms timer repaints
 * only when the next reading differs.
 */
#include "TonalBalance.h"

#include "assistant/GenreTables.h"
#include "assistant/Suggestions.h"
#include "processor/ModuleTables.h"
#include "processor/TorvalProcessor.h"
#include "ui/Skin.h"

namespace velm::torval::ui
{
    namespace
    {
        juce::Font plainFont (float height) { return juce::Font (height).withExtraKerningFactor (0.06f); }

        constexpr float rangeDb = 6.0f;     // the chart's half height
        constexpr float closeEnoughDb = 2.0f;

        // Where the chart lies in a view of w x h: its inner width, title height, chart top and
        // height, column width, zero line and pixels per dB.
        struct Chart
        {
            int iw, tt, y1, ch;
            float c, e, k;
        };

        // For w 400 and h 200: iw is 376, tt 16, y1 26 and ch 136, with 28 px left below for
        // labels. c is 47, e is 94 and k is about 11.3 px per dB.
        Chart chartOf (int w, int h)
        {
            Chart r {};
            r.iw = std::max (0, w - 24);
            const int ih = std::max (0, h - 20);
            r.tt = std::min (ih, 16);
            r.y1 = 10 + r.tt;
            const int rest = ih - r.tt;
            const int lh = std::min (rest, 28);
            r.ch = rest - lh;
            r.c = (float) r.iw / 8.0f;
            r.e = (float) r.y1 + (float) r.ch / 2.0f;
            r.k = ((float) r.ch / 2.0f) / rangeDb;
            return r;
        }

        // A snapshot counts once it covers at least 2 s with integrated loudness above -70 LUFS.
        // Until then the chart shows a prompt instead of bars.
        bool measured (const AnalysisSnapshot& s) { return s.seconds >= 2.0 && s.integratedLufs > -70.0f; }
    }

    bool TonalBalance::Reading::operator== (const Reading& o) const
    {
        if (capturing != o.capturing || measured != o.measured || genre != o.genre)
            return false;
        for (int i = 0; i < numAnalysisBands; ++i)
            if (barTops[i] != o.barTops[i] || close[i] != o.close[i] || values[i] != o.values[i])
                return false;
        return true;
    }

    juce::String balanceValueText (float deviation)
    {
        // The + goes on zero and positive deviations. The number is unclamped, so a band 8 dB over
        // still reports 8 in its text while its bar stops at +6.
        return (juce::jlimit (-rangeDb, rangeDb, deviation) >= 0.0f ? "+" : "") + oneDecimal (deviation);
    }

    TonalBalance::TonalBalance (TorvalProcessor& p)
        : processor (p)
    {
        setInterceptsMouseClicks (false, false);
        ViewBackdrop::updateOpacity (*this);
        // Polled four times a second.
        startTimer (250);
    }

    TonalBalance::~TonalBalance()
    {
        stopTimer();
    }

    void TonalBalance::timerCallback()
    {
        if (readingMoved())
            repaint();
    }

    TonalBalance::Reading TonalBalance::read() const
    {
        const bool capturing = processor.captureInput.load();
        AnalysisSnapshot snapshot;
        (capturing ? processor.inputAnalysis : processor.outputAnalysis).getSnapshot (snapshot);
        return readingOf (snapshot, capturing, processor.genreIndex.load());
    }

    TonalBalance::Reading TonalBalance::readingOf (const AnalysisSnapshot& snapshot, bool capturing, int genre) const
    {
        Reading r;
        r.capturing = capturing;
        r.genre = clampGenreIndex (genre);
        r.measured = measured (snapshot);
        if (! r.measured)
            return r;

        const auto chart = chartOf (getWidth(), getHeight());
        const auto d = bandDeviations (snapshot, genreTargets()[(size_t) r.genre]);
        for (int i = 0; i < numAnalysisBands; ++i)
        {
            const float u = juce::jlimit (-rangeDb, rangeDb, d[(size_t) i]);
            // Bar tops are kept in sixteenths of a pixel, so a change under 1/16 px is not a move.
            // With the chart above, u = +3 gives 16 x (94 - 34) = 960.
            r.barTops[i] = juce::roundToInt (16.0f * (chart.e - u * chart.k));
            r.close[i] = std::abs (u) <= closeEnoughDb;
            r.values[i] = balanceValueText (d[(size_t) i]);
        }
        return r;
    }

    void TonalBalance::paint (juce::Graphics& g)
    {
        if (getWidth() <= 0 || getHeight() <= 0)
            return;

        const bool capturing = processor.captureInput.load();
        AnalysisSnapshot snapshot;
        (capturing ? processor.inputAnalysis : processor.outputAnalysis).getSnapshot (snapshot);
        const int genre = processor.genreIndex.load();

        backdrop.draw (*this, g, [this] (juce::Graphics& bg) { drawDisplayBox (bg, getLocalBounds().toFloat(), false); });

        // Only a paint of the whole view leaves the whole view showing this reading.
        drawnValid = g.getClipBounds().contains (getLocalBounds());
        // The stored reading comes from the same snapshot the bars are drawn from, so the next
        // tick's comparison matches the screen.
        drawn = readingOf (snapshot, capturing, genre);
        drawReadings (g, snapshot, capturing, genre);
    }

    void TonalBalance::draw (juce::Graphics& g, const AnalysisSnapshot& snapshot, bool capturing, int genre) const
    {
        // Draws the box and chart into any Graphics without touching drawn or drawnValid.
        drawDisplayBox (g, { 0.0f, 0.0f, (float) getWidth(), (float) getHeight() }, false);
        drawReadings (g, snapshot, capturing, genre);
    }

    void TonalBalance::drawReadings (juce::Graphics& g, const AnalysisSnapshot& snapshot, bool capturing, int genre) const
    {
        const auto& pal = currentPalette();
        genre = clampGenreIndex (genre);
        const auto chart = chartOf (getWidth(), getHeight());
        const int iw = chart.iw, tt = chart.tt, y1 = chart.y1, ch = chart.ch;

        g.setColour (pal.entry (7));
        g.setFont (plainFont (12.0f));
        g.drawText (juce::String (capturing ? "YOUR MIX" : "THE MASTER") + " vs " + genreName (genre).toUpperCase(),
                    juce::Rectangle<int> (12, 10, iw, tt), juce::Justification::centredLeft, true);

        if (! measured (snapshot))
        {
            g.setColour (pal.entry (7));
            g.setFont (plainFont (12.0f));
            g.drawText ("Play audio: the balance shows after a few seconds.", juce::Rectangle<int> (12, y1, iw, ch),
                        juce::Justification::centred, true);
            return;
        }

        const auto d = bandDeviations (snapshot, genreTargets()[(size_t) genre]);
        const float c = chart.c, e = chart.e, k = chart.k;

        if (iw > 0)
        {
            g.setColour (pal.entry (6));
            g.fillRect (12, (int) e, iw, 1);
        }

        g.setFont (plainFont (11.0f));
        for (int i = 0; i < numAnalysisBands; ++i)
        {
            const float x = 12.0f + (float) i * c;
            const float p = 0.22f * c;
            // Bars take the middle 56% of their column, with 22% padding each side: a 47 px column
            // gives a bar of about 26 px.
            const float bw = std::max (0.0f, c - 2.0f * p);

            const float u = juce::jlimit (-rangeDb, rangeDb, d[(size_t) i]);
            g.setColour (pal.entry (std::abs (u) <= closeEnoughDb ? 9 : 10, 0xd9));
            // With k at 11.3, u = +3 gives a top of 60: a 34 px bar above the zero line at 94.
            const float top = e - u * k;
            // Bars grow up from the zero line for bands above target and down for bands below.
            // Within ±2 dB they take colour 9, otherwise colour 10.
            g.fillRect (juce::Rectangle<float> (x + p, std::min (e, top), bw, std::abs (top - e)));

            g.setColour (pal.entry (7));
            // Band names fill the first 14 px row under the chart and values the second, inside
            // the 28 px left below it.
            g.drawText (bandNames[i], juce::Rectangle<float> (x, (float) (y1 + ch), c, 14.0f),
                        juce::Justification::centred, true);

            g.setColour (pal.entry (8, 0xcc));
            g.drawText (balanceValueText (d[(size_t) i]),
                        juce::Rectangle<float> (x, (float) (y1 + ch + 14), c, 14.0f), juce::Justification::centred, true);
        }
    }
}
