#pragma once

#include <juce_dsp/juce_dsp.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/views/EqResponse.h"
#include "ui/views/RealMagnitudes.h"
#include "ui/views/ViewBackdrop.h"

class TorvalProcessor;

namespace velm::torval::ui
{
    // The live analyser: input and output spectra, the EQ curve and the genre's target balance
    // on one log axis from 20 Hz to 20 kHz. It analyses the processor's scope rings itself.
    class Spectrum : public juce::Component,
                     public juce::Timer
    {
    public:
        explicit Spectrum (TorvalProcessor&);
        ~Spectrum() override;

        static constexpr int fftOrder = 12;
        static constexpr int fftSize = 1 << fftOrder;
        static constexpr int numPoints = 160;

        void timerCallback() override;
        void paint (juce::Graphics&) override;
        void alphaChanged() override { ViewBackdrop::updateOpacity (*this); }

        // Updates row `which` (0 input, 1 output) of the displayed levels from its ring.
        void analyseChannel (int which);

        // True when what the view draws from (levels, genre, EQ) differs from its last whole
        // paint, or the last paint covered only part of it.
        bool readingMoved() const;

        // False while the view or a component holding it (its page) is hidden; the top-level
        // window's own visibility is the host's. A view on its own counts as shown.
        bool isOnShownPage() const;

        float levelDb (int row, int point) const { return levelsDb[row][point]; }

        // Centre frequency of display point i.
        static double pointCentreHz (int point);

    private:
        struct Plot
        {
            float left = 10.0f, top = 8.0f, plotW = 0.0f, plotH = 0.0f, right = 10.0f, bottom = 8.0f;
        };
        Plot plotArea() const;

        // Box, grids and frequency labels: the same at every tick.
        void paintStill (juce::Graphics&);

        TorvalProcessor& processor;
        ViewBackdrop backdrop;

        // The EQ curve's outline, kept while its designs, the plot and the pixel scale hold.
        juce::Path eqOutline;
        EqCurve eqOutlineCurve;
        juce::Rectangle<float> eqOutlinePlot;
        float eqOutlineScale = 0.0f;
        bool eqOutlineValid = false;

        RealMagnitudes magnitudes;
        std::vector<float> window;
        std::vector<float> fftData;
        float levelsDb[2][numPoints];

        // Set while the view was hidden: its first analysis on being shown takes the levels as
        // they are now instead of letting an old curve fall from where it was left.
        bool levelsStale = false;

        // What the last whole paint drew from.
        float drawnLevelsDb[2][numPoints] {};
        int drawnGenre = -1;
        EqCurve drawnEq;
        bool drawnValid = false;

        // Each display point's bin range and tilt, worked out again only when the rate changes.
        void updateBinRanges (double sampleRate);
        double binRangesRate = 0.0;
        int binLo[numPoints] {}, binEnd[numPoints] {};
        float tiltDb[numPoints] {};

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Spectrum)
    };
}
