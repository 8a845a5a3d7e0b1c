/*
 * Tests the credits overlay Page: the items it builds from the credits table or from given Credit
 * rows, its layout and scrolling at several sizes, its keys, mouse and fade timer, and how the
 * editor opens and closes it. Each test sets a size or shows the page over a parent before reading
 * item positions, because layout depends on the page's width and height. Tests that lay out or
 * paint text hold a ScopedLookAndFeel for their whole body. Item kinds differ from row kinds: rows
 * of kind 1 are names, but laid-out name lines are items of kind 4.
 */
#include "EditorTestSupport.h"

#include "editor/Credits.h"
#include "ui/UiTestSupport.h"

using namespace editortest;
using velm::thanks::Credit;
using velm::thanks::Page;

namespace
{
    // Builds a table shaped like the real one: an opening row (kind 4), a FAMILY header (kind 0),
    // count generated name rows (kind 1) and a closing row (kind 3). The name strings live in a
    // static vector so the c_str() pointers put into the rows stay valid after return. reserve
    // keeps push_back from reallocating and moving earlier strings while the loop runs. The next
    // call clears the vector, so rows from an earlier call must no longer be in use by then.
    std::vector<Credit> manyNames (int count)
    {
        static std::vector<std::string> texts;
        texts.clear();
        texts.reserve ((size_t) count);
        std::vector<Credit> rows { { 4, "Opening", "A second line" }, { 0, "FAMILY", "" } };
        for (int i = 0; i < count; ++i)
        {
            texts.push_back ("Someone number " + std::to_string (i));
            rows.push_back ({ 1, texts.back().c_str(), "" });
        }
        // Closing row last, matching the first and last kinds the real table is checked for below.
        rows.push_back ({ 3, "Closing", "The end" });
        return rows;
    }

    // Returns pointers into page.getItems(), so they hold only until the page lays out again, for
    // example after another setSize.
    std::vector<const Page::Item*> itemsOfKind (const Page& page, int kind)
    {
        std::vector<const Page::Item*> found;
        for (const auto& item : page.getItems())
            if (item.kind == kind)
                found.push_back (&item);
        return found;
    }
}

// Checks the default page's text decoding. U+2019 and U+2014 must each appear as one character.
// 0xE2, the first UTF-8 byte of both, and U+FFFD, the replacement character, must not appear,
// since either would mean the bytes were read one by one.
TEST (CreditsPage, TextsAreReadAsUtf8AndNameNoOne)
{
    velm::torval::ui::test::ScopedLookAndFeel lnf;
    Page page;
    page.setSize (1000, 640);

    juce::StringArray texts;
    for (const auto& item : page.getItems())
        texts.add (item.text);
    const auto all = texts.joinIntoString ("\n");
    EXPECT_TRUE (all.containsChar (0x2019)) << "the opening line's apostrophe is one character";
    EXPECT_TRUE (all.containsChar (0x2014));
    EXPECT_FALSE (all.containsChar (0xe2)) << "no byte read as a character of its own";
    EXPECT_FALSE (all.containsChar (0xfffd));

    // The fixed texts, and the rows in table order.
    ASSERT_GE (texts.size(), 4);
    // The first two items are fixed title lines that come before any table row.
    EXPECT_EQ (texts[0], "THANK YOU");
    EXPECT_EQ (texts[1], "VELM TORVAL exists because of these people.");
    for (const auto* header : { "FAMILY", "FRIENDS", "COMMUNITY", "INSPIRATION" })
        EXPECT_TRUE (texts.contains (header)) << header;
    EXPECT_TRUE (texts.contains ("EVERYONE AT HOME"));
    EXPECT_TRUE (texts.contains ("THE OPEN-SOURCE AUDIO COMMUNITY"));
    EXPECT_TRUE (texts.contains ("THE DESIGNERS OF THE SAIRA AND SYNCOPATE TYPEFACES"));

    // The real table must open with a kind 4 row and end with a kind 3 row, with its headers in
    // exactly this order.
    const auto& table = velm::thanks::creditsTable();
    EXPECT_EQ (table.front().kind, 4);
    EXPECT_EQ (table.back().kind, 3);
    juce::StringArray headers;
    for (const auto& row : table)
        if (row.kind == 0)
            headers.add (row.text);
    EXPECT_EQ (headers, juce::StringArray ({ "FAMILY", "FRIENDS", "COMMUNITY", "INSPIRATION" }));
}

TEST (CreditsPage, LayoutFitsCentresOrScrolls)
{
    velm::torval::ui::test::ScopedLookAndFeel lnf;
    struct Case { int names; int width, height; bool scrolls; };
    // Three cases: 5 names fit at 1000x640, 400 names overflow at the same size, and 5 names
    // overflow a 300x200 page.
    const Case cases[] = { { 5, 1000, 640, false }, { 400, 1000, 640, true }, { 5, 300, 200, true } };

    for (const auto& c : cases)
    {
        const auto what = std::to_string (c.names) + " names at " + std::to_string (c.width) + "x" + std::to_string (c.height);
        Page page (manyNames (c.names));
        page.setSize (c.width, c.height);
        // Content taller than the page height less 30 px scrolls; at 640 px high that leaves 610
        // px.
        const float usable = (float) c.height - 30.0f;
        // The column is 80 px narrower than the page, capped at 1100 px, and centred. At 1000 px
        // wide, wc is 920 and margin is 40; at 300 px wide, wc is 220 and margin is still 40.
        const float wc = juce::jmin ((float) c.width - 80.0f, 1100.0f), margin = ((float) c.width - wc) / 2.0f;

        EXPECT_EQ (page.getContentHeight() > usable, c.scrolls) << what;
        // The footer mentions scrolling only when the content actually scrolls.
        EXPECT_EQ (page.footerText(), c.scrolls ? "SCROLL = MOVE   CLICK OR ESC = CLOSE" : "CLICK OR ESC = CLOSE") << what;
        if (c.scrolls)
            EXPECT_FLOAT_EQ (page.getBaseSize(), 11.0f) << what;
        else
        {
            // A page that fits uses base size 17; a scrolling page drops to 11.
            EXPECT_FLOAT_EQ (page.getBaseSize(), 17.0f) << what;
            // Content that fits is centred: the first item sits at 34 px plus half the height left
            // over.
            const float shift = (usable - page.getContentHeight()) / 2.0f;
            EXPECT_NEAR (page.getItems().front().y, 34.0f + shift, 0.01f) << what << ": centred vertically";
        }

        // Orders run 0, 1, 2, ... and every name line lies inside the column (or is a name of its own).
        const auto& items = page.getItems();
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_FLOAT_EQ (items[i].order, (float) i) << what;
        // Only names that share a line with another name are held to the column. The 2 px taken
        // from each side and the 0.5 px tolerance let an item's box reach slightly past the text
        // column.
        for (const auto* name : itemsOfKind (page, 4))
        {
            int onLine = 0;
            for (const auto* other : itemsOfKind (page, 4))
                onLine += other->y == name->y ? 1 : 0;
            // A name alone on its line may be wider than the column; the next test covers that
            // case.
            if (onLine > 1)
            {
                EXPECT_GE (name->x + 2.0f, margin - 0.5f) << what << " " << name->text;
                EXPECT_LE (name->x + name->w - 2.0f, margin + wc + 0.5f) << what << " " << name->text;
            }
        }

        // Scrolling stays within the content, by wheel and by keys.
        const float maxScroll = juce::jmax (0.0f, page.getContentHeight() - usable);
        // A wheel delta of -100 is far more than the content height, so the scroll clamps at
        // maxScroll. When the page fits, maxScroll is 0 and every step below stays at 0.
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = -100.0f;
        page.mouseWheelMove (velm::torval::ui::test::pressAt (page, {}, {}), wheel);
        EXPECT_FLOAT_EQ (page.getScroll(), maxScroll) << what;
        // Up moves back 120 px and Page Up a further 500 px, both clamped at 0. With maxScroll
        // 1000 that gives 880 and then 380.
        EXPECT_TRUE (page.keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
        EXPECT_FLOAT_EQ (page.getScroll(), juce::jmax (0.0f, maxScroll - 120.0f)) << what;
        EXPECT_TRUE (page.keyPressed (juce::KeyPress (juce::KeyPress::pageUpKey)));
        EXPECT_FLOAT_EQ (page.getScroll(), juce::jmax (0.0f, maxScroll - 620.0f)) << what;
        // A positive delta scrolls back to the top. Down and Page Down then move 120 px and 620 px
        // from there, clamped at maxScroll.
        wheel.deltaY = 100.0f;
        page.mouseWheelMove (velm::torval::ui::test::pressAt (page, {}, {}), wheel);
        EXPECT_FLOAT_EQ (page.getScroll(), 0.0f) << what;
        EXPECT_TRUE (page.keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
        EXPECT_FLOAT_EQ (page.getScroll(), juce::jmin (120.0f, maxScroll)) << what;
        EXPECT_TRUE (page.keyPressed (juce::KeyPress (juce::KeyPress::pageDownKey)));
        EXPECT_FLOAT_EQ (page.getScroll(), juce::jmin (620.0f, maxScroll)) << what;
    }
}

TEST (CreditsPage, HeadersEndLinesAndAnOverlongNameHasItsOwnLine)
{
    velm::torval::ui::test::ScopedLookAndFeel lnf;
    const std::vector<Credit> rows {
        { 4, "Open", "" }, { 0, "FAMILY", "" }, { 1, "A", "" }, { 1, "B", "" },
        { 0, "FRIENDS", "" }, { 1, "C", "" },
        { 1, "A name far too long to share a line in a column as narrow as this one is", "" }, { 1, "D", "" },
        { 3, "Close", "" },
    };
    Page page (rows);
    // 400 px wide gives a 320 px column. The 2000 px height keeps everything on one unscrolled
    // page.
    page.setSize (400, 2000);
    const auto names = itemsOfKind (page, 4);
    // Five name lines: A, B, C, the long name and D.
    ASSERT_EQ (names.size(), 5u);
    EXPECT_EQ (names[0]->y, names[1]->y);                // A and B share a line
    EXPECT_GT (names[2]->y, names[1]->y);                // the header ended it
    EXPECT_GT (names[3]->y, names[2]->y);                // the long name starts a new line
    EXPECT_GT (names[4]->y, names[3]->y);                // and keeps it to itself
    const float before = page.getItems().front().y;
    // A zero size must leave the previous layout untouched instead of recomputing it into a
    // degenerate one.
    page.setSize (0, 0);
    EXPECT_EQ (page.getItems().front().y, before) << "a page without size keeps its items";
}

TEST (CreditsPage, KeysMouseAndTimer)
{
    velm::torval::ui::test::ScopedLookAndFeel lnf;
    juce::Component parent;
    parent.setSize (1000, 640);
    Page page;
    // showOver makes the page a child of parent, fills parent's bounds, shows it and starts a 33
    // ms frame timer.
    page.showOver (parent);
    EXPECT_EQ (page.getParentComponent(), &parent);
    EXPECT_EQ (page.getBounds(), parent.getLocalBounds());
    EXPECT_TRUE (page.isVisible());
    EXPECT_EQ (page.getTimerInterval(), 33);

    // 91 ticks of 33 ms come to 3003 ms, just past the 3 s point where the interval doubles to 66
    // ms.
    for (int i = 0; i < 91; ++i)
        page.timerCallback();
    EXPECT_EQ (page.getTimerInterval(), 66) << "after 3 s the frame interval doubles";

    // Hovering a name brightens it; headings do not react.
    const auto names = itemsOfKind (page, 4);
    ASSERT_FALSE (names.empty());
    // The second name item is hovered by moving to its centre; getHovered returns that item's
    // index in getItems().
    const auto& name = *names[1];
    page.mouseMove (velm::torval::ui::test::pressAt (page, { name.x + name.w / 2, name.y + name.h / 2 }, {}));
    EXPECT_EQ (&page.getItems()[(size_t) page.getHovered()], &name);
    // Item 0 is the "THANK YOU" heading; hovering it clears the hover to -1.
    const auto& heading = page.getItems()[0];
    page.mouseMove (velm::torval::ui::test::pressAt (page, { heading.x + heading.w / 2, heading.y + heading.h / 2 }, {}));
    EXPECT_EQ (page.getHovered(), -1);

    struct Key { juce::KeyPress key; bool used, closes; };
    // Escape with Shift, Down with Ctrl and a plain 'a' are not consumed and leave the page open.
    // Plain Escape, Space and Return are consumed, close the page and stop its timer.
    const Key keys[] = {
        { juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0), false, false },
        { juce::KeyPress (juce::KeyPress::downKey, juce::ModifierKeys::ctrlModifier, 0), false, false },
        { juce::KeyPress ('a'), false, false },
        { juce::KeyPress (juce::KeyPress::escapeKey), true, true },
        { juce::KeyPress (juce::KeyPress::spaceKey), true, true },
        { juce::KeyPress (juce::KeyPress::returnKey), true, true },
    };
    for (const auto& k : keys)
    {
        // Showing again before each key puts every case on an open page and resets the elapsed
        // fade time to 0.
        page.showOver (parent);
        EXPECT_EQ (page.getElapsed(), 0.0f) << "each showing starts the fade-in again";
        EXPECT_EQ (page.keyPressed (k.key), k.used) << k.key.getTextDescription();
        EXPECT_EQ (page.isVisible(), ! k.closes) << k.key.getTextDescription();
        EXPECT_EQ (page.isTimerRunning(), ! k.closes) << k.key.getTextDescription();
    }

    page.showOver (parent);
    // A mouse-up with the right button also closes the page and stops its timer.
    page.mouseUp (velm::torval::ui::test::pressAt (page, { 10, 10 }, velm::torval::ui::test::rightButton));
    EXPECT_FALSE (page.isVisible());
    EXPECT_FALSE (page.isTimerRunning());
}

TEST (CreditsPage, TheTitleOpensItAndTheEditorsEscapeStopsIt)
{
    OpenEditor o;
    auto& e = o.ed();
    const auto spot = e.nameSpot.getLocalBounds().getCentre().toFloat();
    // A right-click on the editor's title spot must not open the credits.
    e.nameSpot.mouseUp (velm::torval::ui::test::pressAt (e.nameSpot, spot, velm::torval::ui::test::rightButton));
    EXPECT_FALSE (e.creditsPage.isVisible()) << "a right-click on the title does not open it";

    e.nameSpot.mouseUp (velm::torval::ui::test::pressAt (e.nameSpot, spot, velm::torval::ui::test::leftButton));
    ASSERT_TRUE (e.creditsPage.isVisible());
    // A left-click opens it inside the editor's content component, covering the full 1000x640.
    EXPECT_EQ (e.creditsPage.getParentComponent(), &e.content);
    EXPECT_EQ (e.creditsPage.getBounds(), juce::Rectangle<int> (0, 0, 1000, 640));
    EXPECT_TRUE (e.creditsPage.isTimerRunning());

    // Switching to page 1 first lets the test check that Escape closes only the credits and leaves
    // the editor's page index alone.
    e.setPage (1);
    EXPECT_TRUE (e.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (e.creditsPage.isVisible());
    EXPECT_FALSE (e.creditsPage.isTimerRunning()) << "ESC stops the animation, not only hides it";
    EXPECT_EQ (e.pageIndex, 1) << "one ESC backs out of one thing";
}

TEST (CreditsPage, LinesFadeInUnderTheLight)
{
    velm::torval::ui::test::ScopedLookAndFeel lnf;
    juce::Component parent;
    parent.setSize (1000, 640);
    Page page;
    page.showOver (parent); // its timer is driven by hand below

    const auto shot = [&]
    {
        juce::Image image (juce::Image::RGB, 1000, 640, true);
        juce::Graphics g (image);
        page.paintEntireComponent (g, false);
        return image;
    };
    const auto bright = juce::Colour (0xffdcd8cc);
    const auto first = shot();
    // Before any timer tick no line has started fading in, so the bright text colour, within a
    // tolerance of 40, appears nowhere.
    EXPECT_FALSE (velm::torval::ui::test::hasColour (first, bright, 40)) << "nothing shows before the first fade starts";

    for (int i = 0; i < 200; ++i)
        page.timerCallback(); // well past every line's fade
    // Stopping the timer keeps it from advancing the fade between the ticks above and the painting
    // below.
    page.stopTimer();
    const auto later = shot();
    velm::torval::ui::test::saveShot (later, "credits-page");
    // The opening dedication's first line, at full strength (brightness 0.86 to 1.06 of the base).
    const auto& opening = *itemsOfKind (page, 1).front();
    // The bright colour must appear inside that line's box, rounded to whole pixels.
    EXPECT_TRUE (velm::torval::ui::test::hasColour (later, bright, juce::Rectangle<float> (opening.x, opening.y, opening.w, opening.h).toNearestInt(), 40));
}
