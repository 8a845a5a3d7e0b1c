/*
 * Shows the integrated loudness, its distance from the target and three reading rows, all taken
 * from LoudnessReadings::read, with the two knobs and two buttons placed by resized(). A 66 ms
 * timer reads the readings again and turns them into four Line records. It compares them with what
 * was last asked for and repaints only the areas of lines that changed. paint() reads once more,
 * and where its own drawing differs from the asked line inside the clip, it clears that line's
 * askedValid flag. lineAreas copies paint()'s layout, so the two must change together.
 */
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
        // Both buttons call free functions that act on the processor and report through its status
        // message.
        matchButton.onClick = [this] { matchLoudnessTarget (processor); };
        resetButton.onClick = [this] { restartLoudnessReadings (processor); };
        addAndMakeVisible (inputKnob);
        addAndMakeVisible (targetKnob);
        ViewBackdrop::updateOpacity (*this);
        // A 66 ms period gives about 15 checks a second.
        startTimer (66);
    }

    Loudness::~Loudness()
    {
        stopTimer();
    }

    void Loudness::linesOf (const LoudnessReadings& r, Line (&lines)[lineCount])
    {
        // The first line carries the big number plus its distance and colour; while unmeasured it
        // has an empty distance and colour -1. The row labels never change, so only value and
        // colour are compared.
        lines[0] = { r.integrated, r.measured ? r.distance : juce::String(), r.measured ? r.distanceColour : -1 };
        for (int i = 0; i < 3; ++i)
            lines[i + 1] = { r.rows[i].value, {}, r.rows[i].colour };
    }

    // Where paint() draws each line's changing part, laid out as paint() lays it out.
    void Loudness::lineAreas (juce::Rectangle<int> (&areas)[lineCount]) const
    {
        // This is the same area paint() uses: everything except the right 96 px beside the knobs
        // and the bottom 30 px for the buttons.
        const int aw = std::max (0, getWidth() - 96);
        auto area = juce::Rectangle<int> (0, 0, aw, std::max (0, getHeight() - 30));
        for (auto& a : areas)
            a = {};
        if (area.isEmpty())
            return;

        // Each cut is clamped to the height that is left, so a short view gives empty areas at the
        // bottom rather than negative ones.
        area.removeFromTop (std::min (area.getHeight(), 14));
        areas[0] = area.removeFromTop (std::min (area.getHeight(), 44));
        area.removeFromTop (std::min (area.getHeight(), 4));
        for (int i = 1; i < lineCount; ++i)
        {
            auto line = area.removeFromTop (std::min (area.getHeight(), 18));
            // Only the value part is repainted, because the 92 px label never changes.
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
            // A line is skipped only when it has been asked for and is unchanged; after
            // construction, or once paint() clears the flag, it is always repainted.
            if (askedValid[i] && asked[i] == now[i])
                continue;
            asked[i] = now[i];
            askedValid[i] = true;
            // A line with no area still records what was asked, so it is not reported again on
            // each tick.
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
        // The knob column is up to 92 px wide and split into halves; with H = 101 the heights are
        // 50 and 51.
        const int k = std::min (W, 92);
        inputKnob.setBounds (W - k, 0, k, H / 2);
        targetKnob.setBounds (W - k, H / 2, k, H - H / 2);

        // With W = 300: k = 92 and left = 208. MATCH TARGET is 118 wide at x 0, and RESET is
        // min(84, 64) = 64 wide at x 124, both 24 px high on the bottom edge.
        const int b = std::min (H, 24), left = W - k;
        const int m = std::min (left, 118);
        const int gap = std::min (left - m, 6);
        matchButton.setBounds (0, H - b, m, b);
        resetButton.setBounds (m + gap, H - b, std::min (left - m - gap, 64), b);
    }

    Loudness::ValueRow Loudness::valueRowLayout (juce::Rectangle<float> row, const juce::String& number,
                                                 const juce::String& distance)
    {
        // The number's area starts as the whole row; only unit and distance are placed after it.
        ValueRow r { uiFont (38.0f), plainFont (13.0f), row, {}, {} };
        float w = r.numberFont.getStringWidthFloat (number);
        const float x = row.getX(), aw = row.getRight(), h1 = row.getY(), h2 = row.getHeight();

        if (! currentPalette().flag)
        {
            // Unflagged, the unit starts 8 px after the number and the distance 44 px after it, on
            // the same line, and both run to the row's right edge.
            r.unit = { x + w + 8.0f, h1, std::max (0.0f, aw - (x + w + 8.0f)), h2 };
            r.distance = { x + w + 44.0f, h1, std::max (0.0f, aw - (x + w + 44.0f)), h2 };
            return r;
        }

        // The text column must fit the wider of "LUFS" and the distance. For a 200 px row with 90
        // px of text, room is 102; a 150 px number then gets font 38 × 102 / 150 ≈ 25.8.
        const float textWidth = std::max (r.textFont.getStringWidthFloat ("LUFS"), r.textFont.getStringWidthFloat (distance));
        const float room = std::max (0.0f, row.getWidth() - 8.0f - std::ceil (textWidth));
        // The w > 0 test keeps an empty number from dividing by zero.
        if (w > room && w > 0.0f)
        {
            r.numberFont = uiFont (38.0f * room / w);
            w = r.numberFont.getStringWidthFloat (number);
        }

        // Two 16 px lines about the middle of the row, beside the number; the unit alone (nothing
        // measured yet) stands in the middle.
        const float tx = x + w + 8.0f, tw = std::max (0.0f, aw - tx), mid = h1 + std::floor (h2 / 2.0f);
        // With a distance, the unit takes the 16 px just above the middle and the distance the 16
        // px below it; the intersection trims both to the row.
        r.unit = distance.isEmpty() ? juce::Rectangle<float> (tx, h1, tw, h2)
                                    : juce::Rectangle<float> (tx, mid - 16.0f, tw, 16.0f).getIntersection (row);
        r.distance = juce::Rectangle<float> (tx, mid, tw, 16.0f).getIntersection (row);
        return r;
    }

    void Loudness::paint (juce::Graphics& g)
    {
        // Opaque: it paints what lies under it (canvas, panel), so its repaints stop at it.
        backdrop.draw (*this, g, [] (juce::Graphics&) {});

        const auto& pal = currentPalette();
        // This read may differ from the timer's last one, because the meters move between the two.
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
        // The backdrop is already drawn, so a view too small for text is still filled.
        if (area.isEmpty())
            return;

        // Heading.
        const auto heading = area.removeFromTop (std::min (area.getHeight(), 14.0f));
        g.setFont (pal.flag ? uiFont (9.5f) : plainFont (12.0f));
        g.setColour (pal.entry (7));
        g.drawText ("INTEGRATED", heading, juce::Justification::centredLeft, true);

        // The big number, its unit and the distance from the target.
        const auto value = valueRowLayout (area.removeFromTop (std::min (area.getHeight(), 44.0f)),
                                           readings.integrated, readings.distance);
        g.setFont (value.numberFont);
        g.setColour (pal.entry (8));
        g.drawText (readings.integrated, value.number, juce::Justification::centredLeft, true);

        g.setFont (value.textFont);
        g.setColour (pal.entry (7));
        g.drawText ("LUFS", value.unit, juce::Justification::centredLeft, true);
        // Without a measurement there is no distance to draw, and the unit stands alone.
        if (readings.measured)
        {
            g.setColour (pal.entry (readings.distanceColour));
            g.drawText (readings.distance, value.distance, juce::Justification::centredLeft, true);
        }

        area.removeFromTop (std::min (area.getHeight(), 4.0f));

        // SHORT-TERM, MOMENTARY, TRUE PEAK.
        g.setFont (plainFont (13.0f));
        for (const auto& row : readings.rows)
        {
            auto line = area.removeFromTop (std::min (area.getHeight(), 18.0f));
            g.setColour (pal.entry (7));
            // The same 92 px label width that lineAreas skips.
            g.drawText (row.label, line.removeFromLeft (std::min (line.getWidth(), 92.0f)), juce::Justification::centredLeft, true);
            g.setColour (pal.entry (row.colour));
            g.drawText (row.value, line, juce::Justification::centredLeft, true);
        }
    }
}
