/*
 * Shows a full-size overlay that lists credit rows as a centred, scrollable page over a parent
 * component. showOver attaches the page, resets the scroll offset and the animation clock, and
 * starts the timer. The timer advances elapsed and repaints. resized picks the largest font size
 * that fits and calls layOut, which turns the rows into positioned items with a running order
 * number. paint draws those items with a fade-in staggered by that order and a slowly moving
 * light. Mouse and key handlers share items, scroll and hovered to highlight name items, scroll
 * the page or close it.
 */
#include "Credits.h"

#include <cmath>

namespace velm::thanks
{
    namespace
    {
        juce::Font pageFont (float height, float kerning)
        {
            return juce::Font (height).withExtraKerningFactor (kerning);
        }

        float textWidth (const juce::Font& font, const juce::String& text)
        {
            return font.getStringWidthFloat (text);
        }

        // The page's own colours: it does not follow the skin.
        const juce::Colour headingColour (0xff56544e), smallColour (0xff8a877e), largeColour (0xffdcd8cc);
    }

    // Wants keyboard focus so that Escape, the arrow keys and the page keys reach keyPressed.
    Page::Page (const std::vector<Credit>& table) : rows (table)
    {
        setWantsKeyboardFocus (true);
    }

    Page::~Page()
    {
        stopTimer();
    }

    // An existing onClose is kept. Only when none is set does it install one that stops the timer
    // and hides the page. setBounds runs before scroll is reset, and the 33 ms timer gives about
    // 30 repaints a second.
    void Page::showOver (juce::Component& parent)
    {
        if (getParentComponent() != &parent)
            parent.addAndMakeVisible (this);
        if (onClose == nullptr)
            onClose = [this]
            {
                stopTimer();
                setVisible (false);
            };
        setBounds (0, 0, parent.getWidth(), parent.getHeight());
        setVisible (true);
        scroll = 0.0f;
        elapsed = 0.0f;
        startTimer (33);
        toFront (true);
        grabKeyboardFocus();
    }

    // Without an onClose handler the page just hides itself.
    void Page::close()
    {
        stopTimer();
        if (onClose != nullptr)
            onClose();
        else
            setVisible (false);
    }

    // elapsed counts seconds from the timer interval. After 3 seconds the rate drops to 66 ms, and
    // the < 60 test makes that restart happen only once.
    void Page::timerCallback()
    {
        elapsed += (float) getTimerInterval() * 0.001f;
        if (elapsed > 3.0f && getTimerInterval() < 60)
            startTimer (66);
        repaint();
    }

    //==============================================================================
    void Page::resized()
    {
        // A zero-sized page would make the layout meaningless, so it is skipped.
        const float W = (float) getWidth(), H = (float) getHeight();
        if (W < 1.0f || H < 1.0f)
            return;

        // Shrinks the base size in 0.5 steps until the content fits above the 30 pixels kept for
        // the footer, stopping at 11. If the content first fits at 15, the loop lays out five
        // times (17, 16.5, 16, 15.5, 15).
        float base = 17.0f;
        for (;;)
        {
            layOut (base);
            if (contentHeight > H - 30.0f && base > 11.0f)
                base -= 0.5f;
            else
                break;
        }
        baseSize = base;

        if (! items.empty())
        {
            // Content shorter than the view is centred. Example: H = 600 and content 470 leave 570
            // - 470 = 100 to spare, so every item moves down by 50.
            const float shift = juce::jmax (0.0f, (H - 30.0f) - contentHeight) / 2.0f;
            for (auto& item : items)
                item.y += shift;
        }
        // The layout may have changed, so the old offset is clamped into the new scroll range.
        scroll = juce::jlimit (0.0f, maxScroll(), scroll);
    }

    // wc is the content width, at most 1100 with at least 40 pixels on each side. t scales the
    // vertical gaps with base, while the heading fonts keep fixed sizes.
    void Page::layOut (float base)
    {
        const float W = (float) getWidth();
        const float wc = juce::jmin (W - 80.0f, 1100.0f);
        const float margin = (W - wc) / 2.0f;
        const float t = base / 17.0f;

        items.clear();
        float penY = 34.0f * t;
        float counter = 0.0f;

        // maxWidth is used only when it is above 0 and no wider than wc. counter gives each item
        // the order number that paint uses to stagger the fade-in.
        const auto placeCentred = [&] (const juce::String& text, const juce::Font& font, float boxHeight, int kind, float maxWidth)
        {
            const float width = (maxWidth > 0.0f && maxWidth <= wc) ? maxWidth : wc;
            items.push_back ({ text, font, (W - width) / 2.0f, penY, width, boxHeight, kind, counter });
            counter += 1.0f;
            penY += boxHeight;
        };

        placeCentred ("THANK YOU", pageFont (12.0f, 0.5f), 18.0f, 3, 0.0f);
        placeCentred (productName + " exists because of these people.", pageFont (11.5f, 0.05f), 18.0f, 2, 0.0f);
        penY += 22.0f * t;

        const auto namesFont = pageFont (base, 0.1f);
        const float gap = 30.0f * t, lineHeight = 1.75f * base;
        juce::StringArray line;
        float lineWidth = 0.0f;

        // Centres the collected names as one line, padding each box by 2 pixels on each side.
        // Example: widths 100 and 140 with a gap of 30, wc 1000 and margin 50 put the first name
        // at (1000 - 270) / 2 + 50 = 415.
        const auto flush = [&]
        {
            if (line.isEmpty())
                return;
            float sum = 0.0f;
            for (const auto& name : line)
                sum += textWidth (namesFont, name);
            float x = (wc - ((float) (line.size() - 1) * gap + sum)) / 2.0f + margin;
            for (const auto& name : line)
            {
                const float w = textWidth (namesFont, name);
                items.push_back ({ name, namesFont, x - 2.0f, penY, w + 4.0f, lineHeight, 4, counter });
                counter += 1.0f;
                x += w + gap;
            }
            penY += lineHeight;
            line.clear();
            lineWidth = 0.0f;
        };

        for (const auto& row : rows)
        {
            const auto text = juce::String::fromUTF8 (row.text != nullptr ? row.text : "");
            const auto subtext = juce::String::fromUTF8 (row.subtext != nullptr ? row.subtext : "");

            // Row kind 1 is a name. It is upper-cased and added to the current line, which is
            // flushed first if the name would push the line past wc.
            if (row.kind == 1)
            {
                const auto name = text.toUpperCase();
                const float w = textWidth (namesFont, name);
                if (! line.isEmpty() && lineWidth + gap + w > wc)
                    flush();
                lineWidth += line.isEmpty() ? w : gap + w;
                line.add (name);
                continue;
            }

            // Any other row flushes the pending names first, so names never run past a title.
            flush();
            // Row kinds map to different item kinds: a kind 4 row gives a large item of kind 1 and
            // a small one of kind 2 capped at 600 pixels, whose box grows to 38 when its subtext
            // is over 90 characters.
            if (row.kind == 4)
            {
                placeCentred (text.toUpperCase(), pageFont (2.1f * base, 0.22f), 2.6f * base, 1, 0.0f);
                placeCentred (subtext, pageFont (13.0f, 0.0f), subtext.length() > 90 ? 38.0f : 20.0f, 2, 600.0f);
            }
            else if (row.kind == 0)
            {
                // A kind 0 row is a small heading (item kind 3), with spacing before and after it
                // that scales with t.
                penY += 18.0f * t;
                placeCentred (text, pageFont (10.5f, 0.6f), 20.0f, 3, 0.0f);
                penY += 8.0f * t;
            }
            else
            {
                // Every row kind not handled above gets a medium title and a subtext line.
                penY += 34.0f * t;
                placeCentred (text.toUpperCase(), pageFont (1.15f * base, 0.16f), 1.9f * base, 1, 0.0f);
                placeCentred (subtext, pageFont (13.0f, 0.0f), 20.0f, 2, 600.0f);
            }
        }
        flush();
        // Adds bottom padding, so maxScroll lets the last line clear the footer area.
        contentHeight = penY + 24.0f * t;
    }

    float Page::maxScroll() const
    {
        return juce::jmax (0.0f, contentHeight - ((float) getHeight() - 30.0f));
    }

    void Page::scrollTo (float newScroll)
    {
        scroll = juce::jlimit (0.0f, maxScroll(), newScroll);
        repaint();
    }

    juce::String Page::footerText() const
    {
        return contentHeight > (float) getHeight() - 30.0f ? "SCROLL = MOVE   CLICK OR ESC = CLOSE" : "CLICK OR ESC = CLOSE";
    }

    //==============================================================================
    void Page::paint (juce::Graphics& g)
    {
        const float W = (float) getWidth(), H = (float) getHeight();
        const float e = elapsed;

        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff161615), 0.0f, 0.0f, juce::Colour (0xff0c0c0b), 0.0f, H, false));
        g.fillAll();

        // The light's centre sweeps between 0.08 and 0.92 of the width, one cycle taking about 90
        // seconds.
        const float gx = (0.5f + 0.42f * std::sin (0.07f * e)) * W;
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x12fff4dc), gx, 0.35f * H,
                                                 juce::Colour (0x00fff4dc), gx + 0.55f * W, 0.35f * H, true));
        g.fillAll();

        // Three dark one-pixel lines at the quarters of the width, each with a faint light line
        // beside it.
        for (int i = 1; i <= 3; ++i)
        {
            const int x = juce::roundToInt ((float) i * W * 0.25f);
            g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x59));
            g.fillRect (x, 0, 1, getHeight());
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x06));
            g.fillRect (x + 1, 0, 1, getHeight());
        }

        for (size_t i = 0; i < items.size(); ++i)
        {
            const auto& item = items[i];
            const float y = item.y - scroll;
            // Items entirely above or below the view are skipped.
            if (y + item.h < 0.0f || y > H)
                continue;
            // Each item stays hidden until 0.25 + 0.018 × order seconds and then fades in over 0.6
            // seconds. Example: order 10 starts at 0.43 s and is fully shown at 1.03 s.
            const float v = juce::jlimit (0.0f, 1.0f, (e - 0.25f - 0.018f * item.order) / 0.6f);
            if (v <= 0.0f)
                continue;

            // Item kind 3 uses the heading colour, kind 2 the small colour, and kinds 1 and 4 the
            // large one.
            const auto base = item.kind == 3 ? headingColour : item.kind == 2 ? smallColour : largeColour;
            // A hovered name is brightened by 1.25. Other items range from 0.86 far from the light
            // to 1.06 under its centre.
            const float factor = (item.kind == 4 && (int) i == hovered)
                                   ? 1.25f
                                   : 0.86f + 0.2f * (1.0f - juce::jmin (1.0f, std::abs (item.x + item.w / 2.0f - gx) / (0.5f * W)));
            const auto colour = juce::Colour::fromHSV (base.getHue(), base.getSaturation(),
                                                       juce::jmin (1.0f, factor * base.getBrightness()), 1.0f);

            g.setFont (item.font);
            const auto box = [&] (float dy)
            {
                return juce::Rectangle<float> (item.x, y + dy, item.w, item.h).toNearestInt();
            };
            const auto draw = [&] (juce::Colour c, float dy)
            {
                g.setColour (c);
                g.drawFittedText (item.text, box (dy), juce::Justification::centred, 3, 0.9f);
            };
            // A dark copy one pixel up and a faint light copy one pixel down give the text an
            // embossed edge before the main colour is drawn.
            draw (juce::Colours::black.withAlpha (0.75f * v), -1.0f);
            draw (juce::Colours::white.withAlpha (0.05f * v), 1.0f);
            draw (colour.withAlpha (v), 0.0f);

            // Headings get a 56-pixel rule on each side, set 18 pixels clear of the text.
            if (item.kind == 3)
            {
                const float tw = textWidth (item.font, item.text);
                const float cx = item.x + item.w / 2.0f;
                g.setColour (juce::Colour (0xff56544e).withAlpha (0.6f * v));
                g.fillRect (cx - tw / 2.0f - 74.0f, y + item.h / 2.0f, 56.0f, 1.0f);
                g.fillRect (cx + tw / 2.0f + 18.0f, y + item.h / 2.0f, 56.0f, 1.0f);
            }
        }

        g.setFont (juce::Font (10.0f));
        // The footer starts to appear 1.5 seconds in and stops at alpha 0.8 after 2.3 seconds.
        g.setColour (juce::Colour (0xff56544e).withAlpha (juce::jlimit (0.0f, 0.8f, e - 1.5f)));
        g.drawText (footerText(), 0, getHeight() - 24, getWidth(), 16, juce::Justification::centred, true);
    }

    //==============================================================================
    void Page::mouseMove (const juce::MouseEvent& e)
    {
        // Only name items (kind 4) can be hovered. If boxes overlap, the last match wins, and a
        // repaint happens only when the hovered item changes.
        int found = -1;
        const auto pos = e.position;
        for (size_t i = 0; i < items.size(); ++i)
        {
            const auto& item = items[i];
            const float y = item.y - scroll;
            if (item.kind == 4 && pos.x >= item.x && pos.y >= y && pos.x < item.x + item.w && pos.y < y + item.h)
                found = (int) i;
        }
        if (found != hovered)
        {
            hovered = found;
            repaint();
        }
    }

    void Page::mouseExit (const juce::MouseEvent&)
    {
        if (hovered >= 0)
        {
            hovered = -1;
            repaint();
        }
    }

    // Any click anywhere on the page closes it.
    void Page::mouseUp (const juce::MouseEvent&)
    {
        close();
    }

    void Page::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
    {
        // Moves 160 pixels per unit of wheel delta; a positive deltaY lowers the offset and so
        // moves toward the top.
        scrollTo (scroll - 160.0f * wheel.deltaY);
    }

    bool Page::keyPressed (const juce::KeyPress& k)
    {
        const auto m = k.getModifiers();
        // Keys with Shift, Ctrl or Alt are returned unhandled so that other components still get
        // those shortcuts.
        if (m.isShiftDown() || m.isCtrlDown() || m.isAltDown())
            return false;

        const int code = k.getKeyCode();
        if (code == juce::KeyPress::spaceKey || code == juce::KeyPress::returnKey || code == juce::KeyPress::escapeKey)
        {
            close();
            return true;
        }
        // The arrow keys move 120 pixels and Page Up or Page Down move 500; scrollTo clamps the
        // result to the scroll range.
        const float step = code == juce::KeyPress::downKey ? 120.0f
                         : code == juce::KeyPress::upKey ? -120.0f
                         : code == juce::KeyPress::pageDownKey ? 500.0f
                         : code == juce::KeyPress::pageUpKey ? -500.0f : 0.0f;
        if (step == 0.0f)
            return false;
        scrollTo (scroll + step);
        return true;
    }
}
