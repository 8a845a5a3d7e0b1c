#pragma once

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace velm::torval::ui
{
    // Off only to draw the reference a test compares the cached drawing against: views made
    // while it is false stay transparent and draw everything directly.
    extern bool viewBackdropCaches;

    // Paints into g, in the view's own coordinates, what the window system paints beneath the
    // view: each ancestor's own drawing and the earlier siblings on the way that overlap it.
    void paintWhatLiesUnder (juce::Component& view, juce::Graphics& g);

    // The bottom layer of a view that repaints many times a second: what lies under it (canvas,
    // panel) and its own unchanging drawing (box, grid), kept in an image. With it a view can be
    // opaque, so a repaint of the view no longer repaints its parents under the dirty area.
    class ViewBackdrop
    {
    public:
        // Opaque while the caches are on and the view is drawn at full alpha (a dimmed view is
        // blended over its parents by JUCE, so they must still be painted).
        static void updateOpacity (juce::Component& view);

        // Draws the layer into g, building it first when the view's size, place, skin or the
        // caller's key changed. drawOwn paints the view's own unchanging drawing.
        void draw (juce::Component& view, juce::Graphics& g, const std::function<void (juce::Graphics&)>& drawOwn,
                   juce::int64 ownKey = 0);

    private:
        juce::Image image;
        juce::AffineTransform place;
        const void* palette = nullptr;
        juce::int64 key = 0;
    };
}
