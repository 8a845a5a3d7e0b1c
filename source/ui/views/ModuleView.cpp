/*
 * Draws a small live display for one of the six chain modules, chosen by index: the EQ curve, the
 * glue reduction, three band reductions, correlation, the saturation transfer curve, and the
 * limiter's reduction with its ceiling. read() gathers that module's values into a Reading. A 66
 * ms timer repaints whenever readingMoved() reports a change. paint() draws the fixed box and
 * lines through the backdrop, then the live parts, and records the reading it drew. The EQ and
 * saturation curves are stroked once into curveOutline and rebuilt only when their CurveKey
 * changes.
 */
#include "ModuleView.h"

#include "assistant/Suggestions.h"
#include "processor/TorvalProcessor.h"
#include "ui/Skin.h"
#include "ui/views/EqResponse.h"

namespace velm::torval::ui
{
    namespace
    {
        juce::Font smallFont() { return juce::Font (11.0f).withExtraKerningFactor (0.06f); }
        // The plot's top-left inset; paint() subtracts 16 and 12 so the right and bottom margins
        // match these.
        constexpr float x0 = 8.0f, y0 = 6.0f;
    }

    void drawGrMeter (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& label, float gr)
    {
        const auto& pal = currentPalette();
        g.setColour (pal.entry (7));
        g.setFont (smallFont());

        g.drawText (label, area.removeFromLeft (std::min (area.getWidth(), 34.0f)), juce::Justification::centredLeft, true);
        // Reductions of 0.05 dB or less read "0.0"; larger ones are shown negated, so gr 3.2 reads
        // "-3.2".
        g.drawText (gr <= 0.05f ? juce::String ("0.0") : "-" + oneDecimal (gr),
                    area.removeFromRight (std::min (area.getWidth(), 34.0f)), juce::Justification::centredRight, true);

        const float x = area.getX(), y = area.getY(), ww = area.getWidth(), hh = area.getHeight();
        // A 5 px track, centred vertically and inset 2 px at each end, between the label and the
        // number.
        const float trackY = y + (hh - 5.0f) / 2.0f, trackW = std::max (0.0f, ww - 4.0f);
        g.setColour (pal.entry (6));
        g.fillRoundedRectangle (x + 2.0f, trackY, trackW, 5.0f, 2.0f);

        // Full scale is 12 dB; the colour turns at 60 % of it.
        const float fraction = juce::jlimit (0.0f, 1.0f, std::max (0.0f, gr / 12.0f));
        // gr 6 fills half the track; gr 15 is clamped to the full track. 7.2 dB is 60 % of the 12
        // dB scale.
        const float barW = fraction * trackW;
        if (barW > 0.0f)
        {
            g.setColour (pal.entry (gr <= 7.2f ? 9 : 10));
            g.fillRoundedRectangle (x + 2.0f, trackY, barW, 5.0f, 2.0f);
        }
    }

    ModuleView::ModuleView (TorvalProcessor& p, int m) : processor (p), module (m)
    {
        // Neither the view nor any child takes mouse clicks.
        setInterceptsMouseClicks (false, false);
        ViewBackdrop::updateOpacity (*this);
        startTimer (66);
    }

    ModuleView::~ModuleView()
    {
        stopTimer();
    }

    ModuleView::Reading ModuleView::read() const
    {
        Reading r;
        const auto& rp = *processor.rawParams;
        switch (module)
        {
            // Only the fields of the chosen module are filled; the rest keep their Reading
            // defaults.
            case 0: r.eq = EqCurve (processor); break;
            case 1: r.values[0] = processor.glueReductionDb.load(); break;
            case 2:
                for (int band = 0; band < 3; ++band)
                    r.values[band] = processor.bandReductionDb[band].load();
                break;
            case 3:
            {
                AnalysisSnapshot snapshot;
                processor.outputAnalysis.getSnapshot (snapshot);
                // Correlation is shown only after more than one second of analysis; before that
                // the value stays 0.
                r.flag = snapshot.seconds > 1.0;
                r.values[0] = r.flag ? juce::jlimit (-1.0f, 1.0f, (float) snapshot.correlation) : 0.0f;
                break;
            }
            case 4:
                // For SATURATE, flag carries the on switch instead of a "shown" state.
                r.flag = rp.isOn (RawParams::satOn);
                r.values[0] = rp.get (RawParams::satDrive);
                r.values[1] = rp.get (RawParams::satMix);
                break;
            case 5:
                r.values[0] = processor.limiterReductionDb.load();
                r.values[1] = rp.get (RawParams::limCeiling);
                break;
            default: break;
        }
        return r;
    }

    void ModuleView::timerCallback()
    {
        if (readingMoved())
            repaint();
    }

    void ModuleView::paint (juce::Graphics& g)
    {
        const int W = getWidth(), H = getHeight();
        if (W <= 0 || H <= 0)
            return;

        // w and h are the inner plot size after the x0 / y0 margins on both sides.
        const float w = (float) std::max (0, W - 16), h = (float) std::max (0, H - 12);
        // Only the fixed box and lines are drawn in the backdrop callback; the live reading
        // follows it.
        backdrop.draw (*this, g, [this, w, h] (juce::Graphics& bg)
        {
            drawDisplayBox (bg, getLocalBounds().toFloat(), false);
            // The EQ's 0 dB line and SATURATE's straight line never move.
            if (module == 0 && w > 0.0f)
            {
                bg.setColour (currentPalette().entry (6));
                // The int cast snaps the EQ's 0 dB line to a whole pixel row at mid height.
                bg.fillRect (x0, (float) (int) (y0 + h / 2.0f), w, 1.0f);
            }
            else if (module == 4)
            {
                // The same span paintTransfer uses, so this diagonal lies under the off curve v =
                // u.
                const float s = std::min (w, 2.2f * h), left = x0 + (w - s) / 2.0f;
                bg.setColour (currentPalette().entry (6));
                bg.drawLine (left, y0 + h, left + s, y0, 1.0f);
            }
        });
        // Indices outside 0 to 5 show only the box.
        if (module < 0 || module > 5)
            return;

        // Only a paint of the whole view leaves the whole view showing this reading.
        const auto r = read();
        // A partial paint leaves drawnValid false, so drawn is not taken as what the whole view
        // shows.
        drawnValid = g.getClipBounds().contains (getLocalBounds());
        drawn = r;

        switch (module)
        {
            case 0:
                paintEq (g, r, w, h);
                break;
            case 1:
                drawGrMeter (g, { x0, y0 + (h - 16.0f) / 2.0f, w, 16.0f }, "GR", r.values[0]);
                break;
            case 2:
            {
                // Three rows, each a third of the plot height, one for each band.
                const float t = std::max (0.0f, h / 3.0f);
                const char* labels[] = { "LOW", "MID", "HIGH" };
                for (int band = 0; band < 3; ++band)
                    drawGrMeter (g, { x0, y0 + (float) band * t, w, t }, labels[band], r.values[band]);
                break;
            }
            case 3:
                paintCorrelation (g, r, w, h);
                break;
            case 4:
                paintTransfer (g, r, w, h);
                break;
            default:
            {
                // The top half holds the reduction meter and the bottom half the ceiling text.
                const float half = std::floor (h / 2.0f);
                drawGrMeter (g, { x0, y0, w, half }, "GR", r.values[0]);
                g.setColour (currentPalette().entry (7));
                g.setFont (smallFont());
                g.drawText ("CEILING " + oneDecimal (r.values[1]) + " dBTP",
                            juce::Rectangle<float> (x0, y0 + half, w, h - half), juce::Justification::centredLeft, true);
                break;
            }
        }
    }

    void ModuleView::paintEq (juce::Graphics& g, const Reading& r, float w, float h)
    {
        const auto& pal = currentPalette();
        // No width, no curve: the frequency steps divide by it.
        if (w <= 0.0f)
            return;

        CurveKey k;
        k.eq = r.eq;
        k.area = { x0, y0, w, h };
        // The stroke is built for the physical pixel scale, so a change of scale rebuilds it too.
        k.scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        // The first paint has no outline yet; after that the path is rebuilt only for a different
        // curve, area or scale.
        if (! curveValid || ! (k == curveKey))
        {
            juce::Path curve;
            for (float x = x0; x <= x0 + w; x += 1.5f)
            {
                // A log axis from 20 Hz to 20 kHz: mid-width gives 20 × sqrt(1000) ≈ 632 Hz.
                const double f = 20.0 * std::pow (1000.0, (double) ((x - x0) / w));
                const auto d = (float) k.eq.db (f);
                // ±12 dB fills half the height, and values beyond it are clamped: with h = 60, +6
                // dB lies 15 px above the middle.
                const juce::Point<float> pt (x, juce::jlimit (y0, y0 + h, y0 + h / 2.0f - d * (h / 2.0f) / 12.0f));
                if (x == x0)
                    curve.startNewSubPath (pt);
                else
                    curve.lineTo (pt);
            }
            curveOutline.clear();
            juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::butt).createStrokedPath (curveOutline, curve, {}, k.scale);
            curveKey = k;
            curveValid = true;
        }
        g.setColour (pal.entry (9));
        g.fillPath (curveOutline);
    }

    void ModuleView::paintCorrelation (juce::Graphics& g, const Reading& r, float w, float h)
    {
        const auto& pal = currentPalette();
        const bool shown = r.flag;
        const float c = r.values[0];

        // The 6 px track is centred, then moved 4 px down to clear the label row above it.
        const float yt = y0 + (h - 6.0f) / 2.0f + 4.0f;
        g.setColour (pal.entry (6));
        g.fillRoundedRectangle (x0, yt, w, 6.0f, 3.0f);
        g.setColour (pal.entry (7));
        g.fillRect (x0 + w / 2.0f - 0.5f, yt - 4.0f, 1.0f, 14.0f);

        if (shown)
        {
            // With c = 0.5 and w = 100, the marker sits 25 px right of the centre and the bar runs
            // from the centre to the marker.
            const float xc = x0 + w / 2.0f, xv = xc + w * c / 2.0f;
            g.setColour (pal.entry (c >= 0.0f ? 9 : 10));
            g.fillRect (std::min (xv, xc), yt, std::abs (xv - xc), 6.0f);
            g.setColour (pal.entry (8));
            g.fillRect (xv - 1.5f, yt - 3.0f, 3.0f, 12.0f);
        }

        g.setColour (pal.entry (7));
        g.setFont (smallFont());
        const juce::Rectangle<float> row (x0, y0, w, 14.0f);
        g.drawText ("-1", row, juce::Justification::centredLeft, true);
        g.drawText (shown ? "CORR " + twoDecimals (c) : juce::String ("CORRELATION"), row, juce::Justification::centred, true);
        g.drawText ("+1", row, juce::Justification::centredRight, true);
    }

    void ModuleView::paintTransfer (juce::Graphics& g, const Reading& r, float w, float h)
    {
        const auto& pal = currentPalette();
        const float s = std::min (w, 2.2f * h);
        const float left = x0 + (w - s) / 2.0f, bottom = y0 + h;

        // The SATURATE law of the chain, drawn from -1 to +1.
        CurveKey key;
        key.on = r.flag;
        key.drive = r.values[0];
        key.mix = r.values[1];
        key.area = { x0, y0, w, h };
        key.scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        if (! curveValid || ! (key == curveKey))
        {
            const bool on = key.on;
            // Drive in dB becomes a linear factor: 6 dB gives about 2.
            const float k = std::pow (10.0f, key.drive / 20.0f);
            const float mix = key.mix / 100.0f;

            juce::Path curve;
            for (int i = 0; i <= 48; ++i)
            {
                const float u = 2.0f * (float) i / 48.0f - 1.0f;
                // v = (1 - mix) u + mix × tanh(ku) / k; dividing by k keeps the slope at zero
                // equal to 1, and mix 0 or off gives a straight line.
                const float v = on ? u + (std::tanh (k * u) / k - u) * mix : u;
                // u and v from -1 to +1 are mapped onto an s-wide, h-tall box whose bottom-left
                // corner is (left, bottom).
                const juce::Point<float> pt (left + (u + 1.0f) / 2.0f * s, bottom - (v + 1.0f) / 2.0f * h);
                if (i == 0)
                    curve.startNewSubPath (pt);
                else
                    curve.lineTo (pt);
            }
            curveOutline.clear();
            juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::butt).createStrokedPath (curveOutline, curve, {}, key.scale);
            curveKey = key;
            curveValid = true;
        }
        g.setColour (pal.entry (9));
        g.fillPath (curveOutline);
    }
}
