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
    }

    juce::String balanceValueText (float deviation)
    {
        return (juce::jlimit (-rangeDb, rangeDb, deviation) >= 0.0f ? "+" : "") + oneDecimal (deviation);
    }

    TonalBalance::TonalBalance (TorvalProcessor& p)
        : processor (p)
    {
        setInterceptsMouseClicks (false, false);
        startTimer (250);
    }

    TonalBalance::~TonalBalance()
    {
        stopTimer();
    }

    void TonalBalance::paint (juce::Graphics& g)
    {
        const bool capturing = processor.captureInput.load();
        AnalysisSnapshot snapshot;
        (capturing ? processor.inputAnalysis : processor.outputAnalysis).getSnapshot (snapshot);
        draw (g, snapshot, capturing, processor.genreIndex.load());
    }

    void TonalBalance::draw (juce::Graphics& g, const AnalysisSnapshot& snapshot, bool capturing, int genre) const
    {
        const auto& pal = currentPalette();
        const int w = getWidth(), h = getHeight();
        genre = clampGenreIndex (genre);

        drawDisplayBox (g, { 0.0f, 0.0f, (float) w, (float) h }, false);

        const int iw = std::max (0, w - 24);
        const int ih = std::max (0, h - 20);
        const int tt = std::min (ih, 16);
        const int y1 = 10 + tt;
        const int rest = ih - tt;
        const int lh = std::min (rest, 28);
        const int ch = rest - lh;

        g.setColour (pal.entry (7));
        g.setFont (plainFont (12.0f));
        g.drawText (juce::String (capturing ? "YOUR MIX" : "THE MASTER") + " vs " + genreName (genre).toUpperCase(),
                    juce::Rectangle<int> (12, 10, iw, tt), juce::Justification::centredLeft, true);

        if (! (snapshot.seconds >= 2.0 && snapshot.integratedLufs > -70.0f))
        {
            g.setColour (pal.entry (7));
            g.setFont (plainFont (12.0f));
            g.drawText ("Play audio: the balance shows after a few seconds.", juce::Rectangle<int> (12, y1, iw, ch),
                        juce::Justification::centred, true);
            return;
        }

        const auto d = bandDeviations (snapshot, genreTargets()[(size_t) genre]);
        const float c = (float) iw / 8.0f;
        const float e = (float) y1 + (float) ch / 2.0f;
        const float k = ((float) ch / 2.0f) / rangeDb;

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
            const float bw = std::max (0.0f, c - 2.0f * p);

            const float u = juce::jlimit (-rangeDb, rangeDb, d[(size_t) i]);
            g.setColour (pal.entry (std::abs (u) <= closeEnoughDb ? 9 : 10, 0xd9));
            const float top = e - u * k;
            g.fillRect (juce::Rectangle<float> (x + p, std::min (e, top), bw, std::abs (top - e)));

            g.setColour (pal.entry (7));
            g.drawText (bandNames[i], juce::Rectangle<float> (x, (float) (y1 + ch), c, 14.0f),
                        juce::Justification::centred, true);

            g.setColour (pal.entry (8, 0xcc));
            g.drawText (balanceValueText (d[(size_t) i]),
                        juce::Rectangle<float> (x, (float) (y1 + ch + 14), c, 14.0f), juce::Justification::centred, true);
        }
    }
}
