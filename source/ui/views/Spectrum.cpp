/*
 * Turns the processor's two scope rings into smoothed input and output level curves and draws them
 * with the EQ response and the genre's target balance. About 30 times a second, while the view is
 * on a shown page, each ring is windowed, transformed by RealMagnitudes and folded into 160
 * log-spaced points with a pink tilt. paint draws the still layer through the backdrop, then the
 * live layers over it. It stores what it drew, so a tick repaints only when something moved.
 */
#include "Spectrum.h"

#include <cmath>
#include <cstring>

#include "assistant/GenreTables.h"
#include "processor/ModuleTables.h"
#include "processor/TorvalProcessor.h"
#include "ui/Skin.h"
#include "ui/views/EqResponse.h"

namespace velm::torval::ui
{
    namespace
    {
        // Edge 0 is 20 Hz and edge numPoints is 20 kHz, spaced evenly in log frequency, so point 0
        // spans 20 to about 20.9 Hz.
        double sliceEdgeHz (int edge) { return 20.0 * std::pow (1000.0, (double) edge / Spectrum::numPoints); }
    }

    Spectrum::Spectrum (TorvalProcessor& p)
        : processor (p),
          magnitudes (fftOrder),
          window ((size_t) fftSize),
          fftData ((size_t) (2 * fftSize), 0.0f)
    {
        double sum = 0.0;
        for (int n = 0; n < fftSize; ++n)
        {
            // This is a Hann window over the whole frame. Its raw sum is fftSize / 2 - 0.5, so the
            // scale below is just over 2.
            window[(size_t) n] = (float) (0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * n / (fftSize - 1)));
            sum += window[(size_t) n];
        }
        // Normalised so a full-scale sine on a bin centre reads 2 x 1024 in its bin.
        const auto scale = (float) (fftSize / sum);
        for (auto& w : window)
            w *= scale;

        // Starting every point at -120 dB keeps both curves clamped to the plot's bottom until the
        // first analysis.
        for (auto& row : levelsDb)
            std::fill (std::begin (row), std::end (row), -120.0f);

        setInterceptsMouseClicks (false, false);
        ViewBackdrop::updateOpacity (*this);
        startTimer (33);
    }

    Spectrum::~Spectrum()
    {
        stopTimer();
    }

    double Spectrum::pointCentreHz (int point)
    {
        return 20.0 * std::pow (1000.0, (point + 0.5) / numPoints);
    }

    bool Spectrum::isOnShownPage() const
    {
        // The walk stops before the top-level component, so only that component's own visibility
        // goes unchecked. With no parent, the loop never runs.
        for (auto* c = static_cast<const juce::Component*> (this); c->getParentComponent() != nullptr; c = c->getParentComponent())
            if (! c->isVisible())
                return false;
        return true;
    }

    void Spectrum::timerCallback()
    {
        // Two transforms 30 times a second are the editor's largest steady cost; a hidden view
        // shows nothing, so it skips them and is current again from its first tick on screen.
        if (! isOnShownPage())
        {
            levelsStale = true;
            return;
        }
        analyseChannel (0);
        analyseChannel (1);
        levelsStale = false;
        // Settled levels (the transport stopped) draw the same picture again: nothing to repaint.
        if (readingMoved())
            repaint();
    }

    bool Spectrum::readingMoved() const
    {
        return ! drawnValid || drawnGenre != processor.genreIndex.load() || drawnEq != EqCurve (processor)
            || std::memcmp (drawnLevelsDb, levelsDb, sizeof (levelsDb)) != 0;
    }

    void Spectrum::analyseChannel (int which)
    {
        // Any other row would index outside levelsDb.
        if (which < 0 || which > 1)
            return;

        // The ring is read without a lock. Masking keeps every read inside the ring whatever the
        // index holds; (w - size + j) mod size is (w + j) mod size for a power-of-two size.
        const int w = processor.scopeWriteIndex.load();
        const auto& ring = processor.scopeBuffers[which];
        constexpr int mask = TorvalProcessor::scopeSize - 1;
        static_assert (TorvalProcessor::scopeSize == fftSize, "one ring fills one FFT frame");

        // Starting at the write index and wrapping reads all fftSize ring samples in ring order,
        // each weighted by its window value.
        for (int j = 0; j < fftSize; ++j)
            fftData[(size_t) j] = ring[(int) (((unsigned) w + (unsigned) j) & (unsigned) mask)].load (std::memory_order_relaxed) * window[(size_t) j];

        // Bins 0 to fftSize / 2 - 1 of the frame, in place.
        magnitudes.perform (fftData.data(), fftData.data());

        // Falls back to 48 kHz while the processor has no sample rate, so the bin maths never
        // divides by zero.
        const double fs = processor.getSampleRate() > 0.0 ? processor.getSampleRate() : 48000.0;
        if (fs != binRangesRate)
            updateBinRanges (fs);

        auto* row = levelsDb[which];
        for (int i = 0; i < numPoints; ++i)
        {
            float peak = 0.0f;
            // Each point takes its slice's loudest bin rather than a sum, so a tone reads the same
            // however many bins the slice spans.
            for (int k = binLo[i]; k < binEnd[i]; ++k)
                peak = std::max (peak, fftData[(size_t) k]);

            // With the window's scaling, a full-scale sine centred on a bin peaks near 2048: a
            // ratio of 2, about +6 dB before tilt. Silence is floored at -140 dB.
            const float ratio = peak / 1024.0f;
            const float level = ratio > 0.0f ? std::max (-140.0f, 20.0f * std::log10 (ratio)) : -140.0f;
            const float v = level + tiltDb[i];

            // A rise jumps straight to the new level. A fall eases down 1.2 dB per tick (about 36
            // dB a second at 33 ms) but never below the new level. A stale row takes the new level
            // outright.
            row[i] = v > row[i] || levelsStale ? v : std::max (row[i] - 1.2f, v);
        }
    }

    void Spectrum::updateBinRanges (double fs)
    {
        binRangesRate = fs;
        for (int i = 0; i < numPoints; ++i)
        {
            // The tilt below is 0 dB for a point centred at 1 kHz and about +3 dB at 2 kHz. For
            // point 0, near 20.4 Hz, it is about -16.9 dB.
            const double fLo = sliceEdgeHz (i), fHi = sliceEdgeHz (i + 1);
            // At 48 kHz a bin is about 11.7 Hz, so point 0 maps to bin 1 with end 2. The floor of
            // 1 keeps the DC bin out of every slice.
            binLo[i] = juce::jlimit (1, fftSize / 2 - 1, (int) std::floor (fLo * fftSize / fs));
            const int hi = (int) std::ceil (fHi * fftSize / fs);
            // A slice narrower than a bin still gets one bin, so many low points share a bin. The
            // end never passes the last bin perform writes.
            binEnd[i] = hi <= binLo[i] ? binLo[i] + 1 : std::min (hi, fftSize / 2);
            // +3 dB per octave about 1 kHz, so pink noise reads flat.
            tiltDb[i] = (float) (10.0 * std::log10 (pointCentreHz (i) / 1000.0));
        }
    }

    Spectrum::Plot Spectrum::plotArea() const
    {
        Plot p;
        // The plot has 10 px margins left and right and starts 8 px down. Its height also leaves 8
        // px below and 14 px for the labels. Sizes never go negative, so a tiny view gives an
        // empty plot.
        p.plotW = (float) std::max (0, getWidth() - 20);
        p.plotH = (float) std::max (0, std::max (0, getHeight() - 16) - 14);
        p.right = p.left + p.plotW;
        p.bottom = p.top + p.plotH;
        return p;
    }

    void Spectrum::paintStill (juce::Graphics& g)
    {
        const auto& pal = currentPalette();
        drawDisplayBox (g, getLocalBounds().toFloat(), false);

        const auto p = plotArea();
        constexpr float lnRange = 6.9077554f; // ln (1000)
        // 20 Hz lands on the left edge and 20 kHz on the right. 1 kHz sits at ln 50 / ln 1000,
        // about 57% across.
        auto xOf = [&] (double f) { return p.left + p.plotW * (float) std::log (f / 20.0) / lnRange; };

        // Frequency grid and its labels.
        const auto gridFont = juce::Font (10.5f).withExtraKerningFactor (0.06f);
        g.setFont (gridFont);
        for (const int f : { 50, 100, 200, 500, 1000, 2000, 5000, 10000 })
        {
            const float x = xOf (f);
            if (p.plotH > 0.0f)
            {
                g.setColour (pal.entry (6, 0xcc));
                g.fillRect ((float) (int) x, p.top, 1.0f, p.plotH);
            }
            g.setColour (pal.entry (7));
            g.drawText (f >= 1000 ? juce::String (f / 1000) + "k" : juce::String (f),
                        juce::Rectangle<float> (x - 16.0f, p.bottom + 2.0f, 32.0f, 12.0f), juce::Justification::centred, true);
        }

        // Level grid, 12 dB apart.
        if (p.plotW > 0.0f)
        {
            g.setColour (pal.entry (6, 0x80));
            // The height spans 72 dB from 0 at the top, so these lines fall at -12 to -60 dB, a
            // sixth of the height apart.
            for (int k = 12; k <= 60; k += 12)
                g.fillRect (p.left, (float) (int) (p.top + p.plotH * (float) k / 72.0f), p.plotW, 1.0f);
        }
    }

    void Spectrum::paint (juce::Graphics& g)
    {
        const int W = getWidth(), H = getHeight();
        if (W <= 0 || H <= 0)
            return;

        const auto& pal = currentPalette();
        backdrop.draw (*this, g, [this] (juce::Graphics& bg) { paintStill (bg); });

        // Only a paint of the whole view leaves the whole view showing these levels.
        drawnValid = g.getClipBounds().contains (getLocalBounds());
        std::memcpy (drawnLevelsDb, levelsDb, sizeof (levelsDb));

        const auto plot = plotArea();
        const float left = plot.left, top = plot.top, plotW = plot.plotW, plotH = plot.plotH;
        const float right = plot.right, bottom = plot.bottom;
        constexpr float lnRange = 6.9077554f; // ln (1000)

        auto xOf = [&] (double f) { return left + plotW * (float) std::log (f / 20.0) / lnRange; };
        // 0 dB sits at the top and -72 dB at the bottom. Anything outside is clamped, so the -120
        // dB start lies on the bottom line.
        auto yOf = [&] (float v) { return juce::jlimit (top, bottom, top + (-v) * plotH / 72.0f); };

        // Input (faint area) and output (accent line) spectra.
        const juce::PathStrokeType thin (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
        for (int row = 0; row < 2; ++row)
        {
            juce::Path curve;
            curve.preallocateSpace (3 * numPoints + 12);
            for (int i = 0; i < numPoints; ++i)
            {
                const juce::Point<float> pt (left + ((float) i + 0.5f) * plotW / (float) numPoints, yOf (levelsDb[row][i]));
                if (i == 0)
                    curve.startNewSubPath (pt);
                else
                    curve.lineTo (pt);
            }

            if (row == 0)
            {
                auto area = curve;
                area.lineTo (right, bottom);
                area.lineTo (left, bottom);
                area.closeSubPath();
                g.setColour (pal.entry (8, 0x12));
                g.fillPath (area);
                g.setColour (pal.entry (8, 0x40));
                g.strokePath (curve, thin);
            }
            else
            {
                // When the palette's flag is set, a wide faint stroke goes under the output line.
                if (pal.flag)
                {
                    g.setColour (pal.entry (9, 0x2e));
                    g.strokePath (curve, juce::PathStrokeType (4.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
                }
                g.setColour (pal.entry (9));
                g.strokePath (curve, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
            }
        }

        // The genre's target balance, anchored to the output's own 400 Hz - 1 kHz level.
        float anchorSum = 0.0f;
        int anchorCount = 0;
        for (int i = 0; i < numPoints; ++i)
        {
            const double fc = pointCentreHz (i);
            if (fc >= 400.0 && fc < 1000.0)
            {
                anchorSum += levelsDb[1][i];
                ++anchorCount;
            }
        }
        // This is the mean of the output points centred in 400 Hz to 1 kHz. With none in range,
        // the anchor stays at -120 dB.
        const float anchor = anchorCount > 0 ? anchorSum / (float) anchorCount : -120.0f;
        drawnGenre = processor.genreIndex.load();
        const int genre = juce::jlimit (0, (int) genreTargets().size() - 1, drawnGenre);

        // The target shows only once the output's midrange is above -66 dB, so there is output
        // level to compare it with.
        if (anchor > -66.0f)
        {
            static constexpr double edges[numAnalysisBands + 1] = { 20, 60, 150, 400, 1000, 3000, 6000, 12000, 20000 };
            const auto& target = genreTargets()[(size_t) genre];
            juce::Path stairs;
            for (int k = 0; k < numAnalysisBands; ++k)
            {
                const double lo = std::max (edges[k], 20.0), hi = std::min (edges[k + 1], 20000.0);
                // A band value of -3 with an anchor of -20 dB draws at -23 dB.
                const float y = yOf (target.bandDb[k] + anchor);
                if (k == 0)
                    stairs.startNewSubPath (xOf (lo), y);
                else
                    stairs.lineTo (xOf (lo), y);
                stairs.lineTo (xOf (hi), y);
            }
            const float dashes[] = { 4.0f, 3.0f };
            juce::Path dashed;
            juce::PathStrokeType (1.2f).createDashedStroke (dashed, stairs, dashes, 2, juce::AffineTransform(), 1.0f);
            g.setColour (pal.entry (10, 0xcc));
            g.fillPath (dashed);
        }

        // EQ curve: the centre is 0 dB, half the height 15 dB. No width, no curve. Its outline is
        // kept while the EQ's designs, the plot and the pixel scale stay the same.
        if (plotW > 0.0f)
        {
            const EqCurve response (processor);
            drawnEq = response;
            // The outline is stroked at the physical pixel scale, so a change of display scale
            // rebuilds it.
            const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
            if (! eqOutlineValid || response != eqOutlineCurve || eqOutlinePlot != juce::Rectangle<float> (left, top, plotW, plotH)
                || eqOutlineScale != scale)
            {
                juce::Path eq;
                for (float x = left; x <= right; x += 2.0f)
                {
                    const double f = 20.0 * std::pow (1000.0, (double) ((x - left) / plotW));
                    const auto d = (float) response.db (f);
                    // 0 dB sits at mid-height and 15 dB is half the height, so +7.5 dB lands a
                    // quarter of the height below the top. Values beyond ±15 dB are clamped.
                    const juce::Point<float> pt (x, juce::jlimit (top, bottom, top + plotH / 2.0f - d * (plotH / 2.0f) / 15.0f));
                    if (x == left)
                        eq.startNewSubPath (pt);
                    else
                        eq.lineTo (pt);
                }
                eqOutline.clear();
                juce::PathStrokeType (1.6f).createStrokedPath (eqOutline, eq, {}, scale);
                eqOutlineCurve = response;
                eqOutlinePlot = { left, top, plotW, plotH };
                eqOutlineScale = scale;
                eqOutlineValid = true;
            }
            g.setColour (pal.entry (8, 0xd9));
            g.fillPath (eqOutline);
        }

        // Legend.
        g.setFont (juce::Font (11.0f).withExtraKerningFactor (0.06f));
        // Entries pack left to right, each taking its width or what is left. Once the plot width
        // is used up, the rest are skipped.
        float x = left + 6.0f, available = plotW - 12.0f;
        auto legend = [&] (const juce::String& text, juce::Colour colour, float width)
        {
            const float w = std::min (width, available);
            if (w <= 0.0f)
                return;
            g.setColour (colour);
            g.drawText (text, juce::Rectangle<float> (x, top + 2.0f, w, 14.0f), juce::Justification::centredLeft, true);
            x += w;
            available -= w;
        };
        legend ("IN", pal.entry (8, 0x80), 22.0f);
        legend ("OUT", pal.entry (9), 30.0f);
        legend ("EQ", pal.entry (8, 0xd9), 24.0f);
        legend ("TARGET: " + genreName (genre).toUpperCase(), pal.entry (10), 260.0f);
    }
}
