#pragma once

#include "UiTestSupport.h"
#include "processor/ChainTestSupport.h"

namespace viewtest
{
    // The colour distance that tells an accent pixel from anything else drawn near it.
    inline bool near (juce::Colour a, juce::Colour b, int tolerance)
    {
        return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen())
                   + std::abs (a.getBlue() - b.getBlue()) <= tolerance;
    }

    // Pixels of a colour inside an area.
    inline int count (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 30)
    {
        int n = 0;
        area = area.getIntersection (image.getBounds());
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (near (image.getPixelAt (x, y), colour, tolerance))
                    ++n;
        return n;
    }

    // Plays one channel's signal through the processor on both channels.
    inline void play (TorvalProcessor& p, const std::vector<float>& mono, int blockSize = 512)
    {
        juce::AudioBuffer<float> signal (2, (int) mono.size());
        signal.copyFrom (0, 0, mono.data(), (int) mono.size());
        signal.copyFrom (1, 0, mono.data(), (int) mono.size());
        chaintest::process (p, signal, blockSize);
    }
}
