#include "EqResponse.h"

#include <complex>

#include "processor/TorvalProcessor.h"

namespace velm::torval::ui
{
    namespace
    {
        double sectionDb (const Biquad& b, std::complex<double> z1, std::complex<double> z2)
        {
            const auto h = (b.b0 + b.b1 * z1 + b.b2 * z2) / (1.0 + b.a1 * z1 + b.a2 * z2);
            return 20.0 * std::log10 (std::max (std::abs (h), 1.0e-9));
        }
    }

    double eqResponseDb (TorvalProcessor& processor, double hz)
    {
        const auto& rp = *processor.rawParams;
        if (rp.get (RawParams::eqOn) < 0.5f)
            return 0.0;

        const double fs = processor.getSampleRate() > 0.0 ? processor.getSampleRate() : 48000.0;

        // The same designs the signal chain runs.
        Biquad sections[4];
        sections[0].setHighPass (rp.get (RawParams::lowCut), fs);
        sections[1].setLowShelf (rp.get (RawParams::lowFreq), rp.get (RawParams::lowGain), fs);
        sections[2].setPeaking (rp.get (RawParams::midFreq), rp.get (RawParams::midGain), rp.get (RawParams::midQ), fs);
        sections[3].setHighShelf (rp.get (RawParams::highFreq), rp.get (RawParams::highGain), fs);

        const auto z1 = std::polar (1.0, -2.0 * 3.14159265358979323846 * hz / fs);
        const auto z2 = z1 * z1;
        double sum = 0.0;
        for (const auto& s : sections)
            sum += sectionDb (s, z1, z2);
        return sum;
    }
}
