#pragma once

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/TorvalProcessor.h"
#include "ui/HelpTexts.h"
#include "ui/Skin.h"
#include "ui/TorvalLookAndFeel.h"

namespace velm::torval::ui::test
{
    // Installs the editor's look-and-feel as the default (so the default sans-serif face is the
    // embedded one) and puts the skin back afterwards.
    struct ScopedLookAndFeel
    {
        explicit ScopedLookAndFeel (int skin = 1) : oldSkin (skinIndex)
        {
            skinIndex = skin;
            lnf.applySkinColours();
            juce::LookAndFeel::setDefaultLookAndFeel (&lnf);
            juce::Typeface::clearTypefaceCache(); // faces resolved under another default stay cached otherwise
        }

        ~ScopedLookAndFeel()
        {
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
            juce::Typeface::clearTypefaceCache();
            skinIndex = oldSkin;
        }

        void setSkin (int skin)
        {
            skinIndex = skin;
            lnf.applySkinColours();
        }

        int oldSkin;
        velm::torval::LookAndFeel lnf;
    };

    // Where the tests leave their PNG shots for a person to look at.
    inline juce::File shotFolder()
    {
        auto dir = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                       .getParentDirectory().getParentDirectory().getChildFile ("ui-shots");
        dir.createDirectory();
        return dir;
    }

    inline void saveShot (const juce::Image& image, const juce::String& name)
    {
        auto file = shotFolder().getChildFile (name + ".png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        if (out.openedOk())
            juce::PNGImageFormat().writeImageToStream (image, out);
    }
}

namespace velm::torval::ui::test
{
    // A mouse event on a component, as JUCE's main mouse source would deliver it.
    inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> pos, juce::ModifierKeys mods,
                                     juce::Point<float> downPos, int clicks = 1, bool dragged = false)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), pos, mods,
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY, &c, &c, now, downPos, now, clicks, dragged);
    }

    inline juce::MouseEvent pressAt (juce::Component& c, juce::Point<float> pos, juce::ModifierKeys mods)
    {
        return mouseAt (c, pos, mods, pos);
    }

    const juce::ModifierKeys leftButton (juce::ModifierKeys::leftButtonModifier);
    const juce::ModifierKeys rightButton (juce::ModifierKeys::rightButtonModifier);

    // True when some pixel of the image (in the area) is within tolerance of the colour.
    inline bool hasColour (const juce::Image& image, juce::Colour colour, juce::Rectangle<int> area, int tolerance = 6)
    {
        area = area.getIntersection (image.getBounds());
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                if (std::abs (c.getRed() - colour.getRed()) <= tolerance
                    && std::abs (c.getGreen() - colour.getGreen()) <= tolerance
                    && std::abs (c.getBlue() - colour.getBlue()) <= tolerance)
                    return true;
            }
        return false;
    }

    inline bool hasColour (const juce::Image& image, juce::Colour colour, int tolerance = 6)
    {
        return hasColour (image, colour, image.getBounds(), tolerance);
    }

    inline bool near (juce::Colour a, juce::Colour b, int tolerance = 2)
    {
        return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
               && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
    }

    // The colour of a translucent colour laid over an opaque one.
    inline juce::Colour over (juce::Colour background, juce::Colour top)
    {
        return background.overlaidWith (top);
    }

    // Renders a component on an opaque background of palette entry 0, at its own size.
    inline juce::Image render (juce::Component& c)
    {
        juce::Image image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
        juce::Graphics g (image);
        g.fillAll (currentPalette().entry (0));
        c.paintEntireComponent (g, false);
        return image;
    }

    // A component drawn at a larger scale, for a person to judge small controls by eye.
    inline void saveScaledShot (juce::Component& c, const juce::String& name, float scale = 3.0f)
    {
        juce::Image image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) c.getWidth() * scale)),
                           juce::jmax (1, juce::roundToInt ((float) c.getHeight() * scale)), true);
        juce::Graphics g (image);
        g.fillAll (currentPalette().entry (0));
        g.addTransform (juce::AffineTransform::scale (scale));
        c.paintEntireComponent (g, false);
        saveShot (image, name);
    }

    // Stands in for a window: records the areas of a component marked for repainting.
    struct RepaintRecorder : juce::CachedComponentImage
    {
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { whole = true; return true; }
        bool invalidate (const juce::Rectangle<int>& area) override { areas.add (area); return true; }
        void releaseResources() override {}

        bool covers (juce::Rectangle<int> area) const { return whole || areas.containsRectangle (area); }
        bool touches (juce::Rectangle<int> area) const { return whole || areas.intersects (area); }
        void clear() { whole = false; areas.clear(); }

        bool whole = false;
        juce::RectangleList<int> areas;
    };
}
