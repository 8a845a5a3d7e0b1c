#include "Loudness.h"

#include "processor/TorvalProcessor.h"
#include "ui/Skin.h"
#include "ui/views/LoudnessReadings.h"

namespace velm::torval::ui
{
    namespace
    {
        juce::Font plainFont (float height) { return juce::Font (height).withExtraKerningFactor (0.06f); }
    }

    Loudness::Loudness (TorvalProcessor& p)
        : processor (p),
          inputKnob (p, "inputGain", "INPUT"),
          targetKnob (p, "targetLufs", "TARGET")
    {
        matchButton.getProperties().set ("style", "pill");
        resetButton.getProperties().set ("style", "pill");
        addAndMakeVisible (matchButton);
        addAndMakeVisible (resetButton);
        matchButton.setTooltip ("Play the loudest part, then click: the limiter gain puts the integrated loudness on the target");
        matchButton.onClick = [this] { matchLoudnessTarget (processor); };
        resetButton.onClick = [this] { restartLoudnessReadings (processor); };
        addAndMakeVisible (inputKnob);
        addAndMakeVisible (targetKnob);
        ViewBackdrop::updateOpacity (*this);
        startTimer (66);
    }

    Loudness::~Loudness()
    {
        stopTimer();
    }

    void Loudness::linesOf (const LoudnessReadings& r, Line (&lines)[lineCount])
    {
        lines[0] = { r.integrated, r.measured ? r.distance : juce::String(), r.measured ? r.distanceColour : -1 };
        for (int i = 0; i < 3; ++i)
            lines[i + 1] = { r.rows[i].value, {}, r.rows[i].colour };
    }

    // Where paint() draws each line's changing part, laid out as paint() lays it out.
    void Loudness::lineAreas (juce::Rectangle<int> (&areas)[lineCount]) const
    {
        const int aw = std::max (0, getWidth() - 96);
        auto area = juce::Rectangle<int> (0, 0, aw, std::max (0, getHeight() - 30));
        for (auto& a : areas)
            a = {};
        if (area.isEmpty())
            return;

        area.removeFromTop (std::min (area.getHeight(), 14));
        areas[0] = area.removeFromTop (std::min (area.getHeight(), 44));
        area.removeFromTop (std::min (area.getHeight(), 4));
        for (int i = 1; i < lineCount; ++i)
        {
            auto line = area.removeFromTop (std::min (area.getHeight(), 18));
            line.removeFromLeft (std::min (line.getWidth(), 92)); // the label stays
            areas[i] = line;
        }
    }

    juce::RectangleList<int> Loudness::takeChangedAreas()
    {
        Line now[lineCount];
        linesOf (LoudnessReadings::read (processor), now);
        juce::Rectangle<int> areas[lineCount];
        lineAreas (areas);

        juce::RectangleList<int> changed;
        for (int i = 0; i < lineCount; ++i)
        {
            if (askedValid[i] && asked[i] == now[i])
                continue;
            asked[i] = now[i];
            askedValid[i] = true;
            if (! areas[i].isEmpty())
                changed.addWithoutMerging (areas[i]);
        }
        return changed;
    }

    void Loudness::timerCallback()
    {
        for (const auto& r : takeChangedAreas())
            repaint (r);
    }

    void Loudness::resized()
    {
        const int W = getWidth(), H = getHeight();
        const int k = std::min (W, 92);
        inputKnob.setBounds (W - k, 0, k, H / 2);
        targetKnob.setBounds (W - k, H / 2, k, H - H / 2);

        const int b = std::min (H, 24), left = W - k;
        const int m = std::min (left, 118);
        const int gap = std::min (left - m, 6);
        matchButton.setBounds (0, H - b, m, b);
        resetButton.setBounds (m + gap, H - b, std::min (left - m - gap, 64), b);
    }

    void Loudness::paint (juce::Graphics& g)
    {
        // Opaque: it paints what lies under it (canvas, panel), so its repaints stop at it.
        backdrop.draw (*this, g, [] (juce::Graphics&) {});

        const auto& pal = currentPalette();
        const auto readings = LoudnessReadings::read (processor);

        // A paint that draws a line from readings the timer has not asked for (it read the
        // meters later, or it covers only part of the line) leaves that line to the next tick.
        {
            Line drawn[lineCount];
            linesOf (readings, drawn);
            juce::Rectangle<int> areas[lineCount];
            lineAreas (areas);
            for (int i = 0; i < lineCount; ++i)
                if (drawn[i] != asked[i] && g.clipRegionIntersects (areas[i]))
                    askedValid[i] = false;
        }
        const float aw = (float) std::max (0, getWidth() - 96);
        auto area = juce::Rectangle<float> (0.0f, 0.0f, aw, (float) std::max (0, getHeight() - 30));
        if (area.isEmpty())
            return;

        // Heading.
        const auto heading = area.removeFromTop (std::min (area.getHeight(), 14.0f));
        g.setFont (pal.flag ? uiFont (9.5f) : plainFont (12.0f));
        g.setColour (pal.entry (7));
        g.drawText ("INTEGRATED", heading, juce::Justification::centredLeft, true);

        // The big number, its unit and the distance from the target.
        const auto valueRow = area.removeFromTop (std::min (area.getHeight(), 44.0f));
        const auto bigFont = uiFont (38.0f);
        g.setFont (bigFont);
        g.setColour (pal.entry (8));
        g.drawText (readings.integrated, valueRow, juce::Justification::centredLeft, true);

        const float w = bigFont.getStringWidthFloat (readings.integrated);
        const float h1 = valueRow.getY(), h2 = valueRow.getHeight();
        g.setFont (plainFont (13.0f));
        g.setColour (pal.entry (7));
        g.drawText ("LUFS", juce::Rectangle<float> (w + 8.0f, h1, std::max (0.0f, aw - (w + 8.0f)), h2),
                    juce::Justification::centredLeft, true);
        if (readings.measured)
        {
            g.setColour (pal.entry (readings.distanceColour));
            g.drawText (readings.distance, juce::Rectangle<float> (w + 44.0f, h1, std::max (0.0f, aw - (w + 44.0f)), h2),
                        juce::Justification::centredLeft, true);
        }

        area.removeFromTop (std::min (area.getHeight(), 4.0f));

        // SHORT-TERM, MOMENTARY, TRUE PEAK.
        g.setFont (plainFont (13.0f));
        for (const auto& row : readings.rows)
        {
            auto line = area.removeFromTop (std::min (area.getHeight(), 18.0f));
            g.setColour (pal.entry (7));
            g.drawText (row.label, line.removeFromLeft (std::min (line.getWidth(), 92.0f)), juce::Justification::centredLeft, true);
            g.setColour (pal.entry (row.colour));
            g.drawText (row.value, line, juce::Justification::centredLeft, true);
        }
    }
}
