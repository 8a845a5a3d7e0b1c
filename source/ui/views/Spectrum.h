#pragma once

#include <juce_dsp/juce_dsp.h>
#include <juce_gui_basics/juce_gui_basics.h>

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

        // Updates row `which` (0 input, 1 output) of the displayed levels from its ring.
        void analyseChannel (int which);

        float levelDb (int row, int point) const { return levelsDb[row][point]; }

        // Centre frequency of display point i.
        static double pointCentreHz (int point);

    private:
        TorvalProcessor& processor;
        juce::dsp::FFT fft;
        std::vector<float> window;
        std::vector<float> fftData;
        float levelsDb[2][numPoints];

        // Each display point's bin range and tilt, worked out again only when the rate changes.
        void updateBinRanges (double sampleRate);
        double binRangesRate = 0.0;
        int binLo[numPoints] {}, binEnd[numPoints] {};
        float tiltDb[numPoints] {};

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Spectrum)
    };
}
