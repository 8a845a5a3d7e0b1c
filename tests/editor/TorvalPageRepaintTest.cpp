#include <gtest/gtest.h>

#include "EditorTestSupport.h"

// The loudness view and the page's header strip repaint only what their timers find changed.
// Whatever changed, the window after those repaints (the whole editor painted, clipped to the
// areas the timers asked for, over what it showed before) must be the window a full paint shows.
namespace
{
    using velm::torval::ui::TorvalPage;

    int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int>* where = nullptr)
    {
        int n = 0;
        juce::Rectangle<int> box;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                {
                    box = n++ == 0 ? juce::Rectangle<int> (x, y, 1, 1) : box.getUnion ({ x, y, 1, 1 });
                }
        if (where != nullptr)
            *where = box;
        return n;
    }

    struct Window
    {
        explicit Window (int skin)
        {
            processor.outputMeter.integratedLufs = -14.2f;
            processor.outputMeter.shortTermLufs = -13.9f;
            processor.outputMeter.momentaryLufs = -13.1f;
            processor.maxTruePeakDb = -1.5f;
            editor.setSkin (skin);
            shown = full();
            page().loudness.takeChangedAreas();
            page().takeStripChange();
        }

        ~Window() { velm::torval::ui::skinIndex = 1; }

        TorvalPage& page() { return editor.torvalPage; }

        juce::Image full()
        {
            juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
            juce::Graphics g (image);
            editor.paintEntireComponent (g, false);
            return image;
        }

        // What the window system does with areas of a component marked dirty.
        void repaint (juce::Component& c, juce::RectangleList<int> areas)
        {
            if (areas.isEmpty())
                return;
            areas.offsetAll (editor.getLocalPoint (&c, juce::Point<int>()));
            juce::Graphics g (shown);
            g.reduceClipRegion (areas);
            editor.paintEntireComponent (g, false);
        }

        TorvalProcessor processor;
        VelmTorvalEditor editor { processor };
        juce::Image shown;
    };
}

TEST (TorvalPageRepaints, LoudnessTicksRepaintExactlyWhatChanged)
{
    struct Case
    {
        const char* what;
        std::function<void (TorvalProcessor&)> change;
        int lines; // how many reading lines the tick must find changed
    };
    const Case cases[] = {
        { "nothing", [] (TorvalProcessor&) {}, 0 },
        { "momentary", [] (TorvalProcessor& p) { p.outputMeter.momentaryLufs = -12.4f; }, 1 },
        { "short-term and true peak over the ceiling",
          [] (TorvalProcessor& p) { p.outputMeter.shortTermLufs = -11.0f; p.maxTruePeakDb = 0.4f; }, 2 },
        { "integrated, wider text, distance colour", [] (TorvalProcessor& p) { p.outputMeter.integratedLufs = -9.0f; }, 1 },
        { "integrated back to unmeasured",
          [] (TorvalProcessor& p) { p.outputMeter.integratedLufs = -100.0f; p.outputMeter.momentaryLufs = -100.0f; }, 2 },
        { "integrated measured again", [] (TorvalProcessor& p) { p.outputMeter.integratedLufs = -15.7f; }, 1 },
        { "a value within the same tenth", [] (TorvalProcessor& p) { p.outputMeter.integratedLufs = -15.71f; }, 0 },
        { "target moved (distance only)", [] (TorvalProcessor& p) { setParam (p, "targetLufs", -10.0f); }, 1 },
    };

    for (int skin : { 0, 1 })
    {
        Window w (skin);
        auto& view = w.page().loudness;
        const auto readings = view.getLocalBounds().withTrimmedRight (96).withTrimmedBottom (30);

        for (const auto& c : cases)
        {
            const auto before = w.shown.createCopy();
            c.change (w.processor);
            const auto areas = view.takeChangedAreas();
            EXPECT_EQ (areas.getNumRectangles(), c.lines) << c.what << ", skin " << skin;
            EXPECT_TRUE (readings.contains (areas.getBounds()) || areas.isEmpty())
                << c.what << ": the knobs and buttons are not the readings";

            auto dirty = areas;
            if (juce::String (c.what).startsWith ("target"))
                dirty.add (view.targetKnob.getBounds()); // the knob repaints itself
            w.repaint (view, dirty);

            const auto expected = w.full();
            juce::Rectangle<int> changedBox;
            const int changed = differingPixels (before, expected, &changedBox);
            EXPECT_EQ (changed > 0, c.lines > 0) << c.what << ", skin " << skin << ": the change shows";
            EXPECT_EQ (differingPixels (w.shown, expected), 0) << c.what << ", skin " << skin << ": stale pixels left";
            EXPECT_TRUE (view.takeChangedAreas().isEmpty()) << c.what << ": asked once";
        }
    }
}

// A paint that draws other readings than the last tick asked for over part of a line (another
// window uncovering it, say) leaves that line to the next tick, which repaints all of it even
// when the reading is back where that tick saw it.
TEST (TorvalPageRepaints, APartlyPaintedLineIsRepaintedWholeOnTheNextTick)
{
    for (int skin : { 0, 1 })
    {
        Window w (skin);
        auto& view = w.page().loudness;

        // Between two ticks the reading moves, is partly painted, and moves back.
        w.processor.outputMeter.integratedLufs = -8.3f;
        w.repaint (view, juce::RectangleList<int> (juce::Rectangle<int> (0, 14, 40, 44)));
        w.processor.outputMeter.integratedLufs = -14.2f;
        const auto areas = view.takeChangedAreas();
        EXPECT_EQ (areas.getNumRectangles(), 1) << "skin " << skin;
        w.repaint (view, areas);
        EXPECT_EQ (differingPixels (w.shown, w.full()), 0) << "skin " << skin;
    }
}

// The header strip repaints when the A/B slot or its switches move, and not otherwise.
TEST (TorvalPageRepaints, HeaderStripRepaintsOnlyWhenItsContentChanged)
{
    for (int skin : { 0, 1 })
    {
        Window w (skin);
        auto& page = w.page();

        EXPECT_FALSE (page.takeStripChange()) << "nothing moved";

        const auto before = w.shown.createCopy();
        w.processor.activeAbSlot = 1;
        ASSERT_TRUE (page.takeStripChange());
        w.repaint (page.topSection, juce::RectangleList<int> (page.headerStrip()));
        const auto expected = w.full();
        EXPECT_GT (differingPixels (before, expected), 0) << "skin " << skin << ": B lit";
        EXPECT_EQ (differingPixels (w.shown, expected), 0) << "skin " << skin;
        EXPECT_FALSE (page.takeStripChange());

        setParam (w.processor, "levelMatch", 1.0f);
        EXPECT_TRUE (page.takeStripChange());
        EXPECT_FALSE (page.takeStripChange());
    }
}
