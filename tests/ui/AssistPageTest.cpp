/*
 * Tests the assist page: the layout of its two sections, buttons, tonal balance and five
 * suggestion cards at several sizes, the suggestion card on its own, and how the page follows the
 * processor's suggestions, genre and listening state. Clicks go straight to each component's mouse
 * handlers. Renders are compared pixel by pixel to find where drawing changed. Most tests call
 * timerCallback by hand so the page picks up processor changes such as a new suggestion
 * generation.
 */
#include <gtest/gtest.h>

#include <climits>

#include "ViewTestSupport.h"
#include "support/ProcessorFixture.h"
#include "ui/pages/AssistPage.h"

using namespace velm::torval::ui;
using R = juce::Rectangle<int>;

namespace
{
    // Presses and releases the left button at the component's centre, giving that point as both
    // the event position and the press position.
    void click (juce::Component& c)
    {
        const auto at = c.getLocalBounds().getCentre().toFloat();
        c.mouseDown (test::mouseAt (c, at, test::leftButton, at));
        c.mouseUp (test::mouseAt (c, at, test::leftButton, at));
    }

    // The tip is built from the key, so the key "low" gives "Listen to low.".
    Suggestion makeSuggestion (const juce::String& key, const juce::String& text, std::vector<ParamChange> changes)
    {
        Suggestion s;
        s.key = key;
        s.text = text;
        s.tip = "Listen to " + key + ".";
        s.changes = std::move (changes);
        return s;
    }

    // The bounding box of the pixels that differ between two renders of the same size.
    R differing (const juce::Image& a, const juce::Image& b)
    {
        // The box starts inverted, so x1 stays -1 when no pixel differs and the empty rectangle is
        // returned. Image a sets the range scanned, so b must be at least as large.
        int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                {
                    x0 = std::min (x0, x); y0 = std::min (y0, y);
                    x1 = std::max (x1, x); y1 = std::max (y1, y);
                }
        // Ends are inclusive: differing pixels only at x 3 and x 5 give x 3 with width 3.
        return x1 < 0 ? R() : R (x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    }

    // Stops at the first differing pixel inside area. The report test uses it to prove that each
    // 16-pixel line drew something.
    bool rowsDiffer (const juce::Image& a, const juce::Image& b, R area)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return true;
        return false;
    }

    // Holds every parameter's normalised value in parameter order, so a test can show that an
    // action changed none of them.
    std::vector<float> allValues (TorvalProcessor& p)
    {
        std::vector<float> v;
        for (auto* param : p.getParameters())
            v.push_back (param->getValue());
        return v;
    }
}

TEST (AssistPageLayout, PageSizeToSectionsButtonsViewAndCards)
{
    // The expected bounds for one page size: the two sections, the three buttons, the balance view
    // and each of the five cards.
    struct Case
    {
        int w, h;
        R left, right, listen, apply, cancel, balance;
        R cards[5];
    };
    // The cases show the left section at most 440 wide and the right one taking the rest after a
    // 12-pixel gap: 952 gives 452 to 952, and 600 gives 148. Cards are 86 high every 94 pixels
    // from y 46. Sizes clip to zero rather than going negative, as the fourth card does at 600 by
    // 300, where it has height 0.
    const Case cases[] = {
        { 952, 552, { 0, 0, 440, 552 }, { 452, 0, 500, 552 }, { 14, 90, 100, 26 }, { 122, 90, 100, 26 }, { 230, 90, 90, 26 }, { 14, 150, 412, 190 },
          { { 12, 46, 476, 86 }, { 12, 140, 476, 86 }, { 12, 234, 476, 86 }, { 12, 328, 476, 86 }, { 12, 422, 476, 86 } } },
        { 600, 300, { 0, 0, 440, 300 }, { 452, 0, 148, 300 }, { 14, 90, 100, 26 }, { 122, 90, 100, 26 }, { 230, 90, 90, 26 }, { 14, 150, 412, 140 },
          { { 12, 46, 124, 86 }, { 12, 140, 124, 86 }, { 12, 234, 124, 60 }, { 12, 294, 124, 0 }, { 12, 294, 124, 0 } } },
        { 300, 100, { 0, 0, 300, 100 }, { 300, 0, 0, 100 }, { 14, 90, 100, 0 }, { 122, 90, 100, 0 }, { 230, 90, 56, 0 }, { 14, 90, 272, 0 },
          { { 12, 46, 0, 48 }, { 12, 94, 0, 0 }, { 12, 94, 0, 0 }, { 12, 94, 0, 0 }, { 12, 94, 0, 0 } } },
        { 0, 0, { 0, 0, 0, 0 }, { 0, 0, 0, 0 }, { 14, 50, 0, 0 }, { 14, 50, 0, 0 }, { 14, 50, 0, 0 }, { 14, 50, 0, 0 },
          { { 12, 46, 0, 0 }, { 12, 46, 0, 0 }, { 12, 46, 0, 0 }, { 12, 46, 0, 0 }, { 12, 46, 0, 0 } } },
    };
    TorvalProcessor p;
    AssistPage page (p);
    // One page is resized through every case, so the layout must depend only on its current size
    // and not on an earlier one.
    for (const auto& c : cases)
    {
        page.setBounds (0, 0, c.w, c.h);
        const auto size = juce::String (c.w) + " x " + juce::String (c.h);
        EXPECT_EQ (page.autoMasterSection.getBounds(), c.left) << size;
        EXPECT_EQ (page.assistantSection.getBounds(), c.right) << size;
        EXPECT_EQ (page.listenButton.getBounds(), c.listen) << size;
        EXPECT_EQ (page.applyButton.getBounds(), c.apply) << size;
        EXPECT_EQ (page.cancelButton.getBounds(), c.cancel) << size;
        EXPECT_EQ (page.tonalBalance.getBounds(), c.balance) << size;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ (page.cards[i].getBounds(), c.cards[i]) << size << " card " << i;
    }
}

// On the editor's canvas: the header children, who holds what, and where the page's own
// drawing goes (progress bar at y 126, nine report lines from y 350, status at the bottom).
TEST (AssistPageLayout, CanvasPageChildrenAndOverlay)
{
    TorvalProcessor p;
    AssistPage page (p);
    page.setBounds (24, 64, 952, 552);

    ASSERT_NE (page.targetChip, nullptr);
    EXPECT_EQ (page.targetChip->text, "TARGET");
    EXPECT_EQ (page.targetChip->getParentComponent(), &page.autoMasterSection);
    // The chip's right edge at 228 + 200 = 428 stands 12 pixels in from the 440-wide left section.
    EXPECT_EQ (page.targetChip->getBounds(), R (228, 10, 200, 22));
    ASSERT_NE (page.showDismissedButton, nullptr);
    EXPECT_EQ (page.showDismissedButton->getParentComponent(), &page.assistantSection);
    // The button's width follows its label: the label's width in a 12.5 font with 0.06 extra
    // kerning, plus 22, and at least 44. The button ends at x 488, 12 pixels in from the 500-wide
    // assistant section.
    const int bw = std::max (44, (int) juce::Font (12.5f).withExtraKerningFactor (0.06f).getStringWidthFloat ("SHOW DISMISSED") + 22);
    EXPECT_EQ (page.showDismissedButton->getBounds(), R (488 - bw, 10, bw, 22));

    for (auto* c : { (juce::Component*) &page.listenButton, (juce::Component*) &page.applyButton,
                     (juce::Component*) &page.cancelButton, (juce::Component*) &page.tonalBalance })
    {
        EXPECT_EQ (c->getParentComponent(), &page.autoMasterSection);
        EXPECT_TRUE (c->isVisible());
    }
    for (auto* b : { &page.listenButton, &page.applyButton, &page.cancelButton, page.showDismissedButton })
        EXPECT_EQ (b->getProperties()["style"].toString(), "pill") << b->getButtonText();
    EXPECT_EQ (page.listenButton.getTooltip(), "Play your unprocessed song (all of it, or at least the loudest part)");
    for (auto& card : page.cards)
    {
        EXPECT_EQ (card.getParentComponent(), &page.assistantSection);
        EXPECT_FALSE (card.isVisible());
    }
    // Both flags start true, so the check passes only if the call writes false into both. The
    // balance view takes no clicks itself and none for its children.
    bool clicks = true, childClicks = true;
    page.tonalBalance.getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks || childClicks);

    // overlay gives the areas the page paints itself. The report runs from 350 for 156 pixels to
    // 506, where the 36-pixel status begins, which leaves 10 pixels above the page's bottom at
    // 552.
    const auto o = page.overlay();
    EXPECT_EQ (o.explanation, R (14, 50, 412, 40));
    EXPECT_EQ (o.progressBar, R (14, 126, 412, 4));
    EXPECT_EQ (o.progressText, R (14, 132, 412, 10));
    EXPECT_EQ (o.report, R (14, 350, 412, 156));
    EXPECT_EQ (o.status, R (14, 506, 412, 36));
    EXPECT_EQ (o.hint, R (482, 80, 440, 432));
}

TEST (SuggestionCardLayout, ButtonsStandAtTheRight)
{
    struct Case { int w, h; R hear, keep, dismiss; };
    // At 476 wide: dismiss is 24 wide and 10 pixels from the right (476 - 10 - 24 = 442), keep is
    // at 442 - 6 - 60 = 376, hear is at 376 - 6 - 90 = 280. All three are centred vertically ((86
    // - 24) / 2 = 31). The narrower cases pin the positions the code gives when the card is too
    // small, some of them outside the card.
    const Case cases[] = {
        { 476, 86, { 280, 31, 90, 24 }, { 376, 31, 60, 24 }, { 442, 31, 24, 24 } },
        { 210, 24, { 14, 0, 90, 24 }, { 110, 0, 60, 24 }, { 176, 0, 24, 24 } },
        { 124, 86, { -29, 31, 90, 24 }, { 67, 31, 60, 24 }, { 133, 31, 24, 24 } },
        { 0, 0, { -81, -12, 90, 24 }, { 15, -12, 60, 24 }, { 81, -12, 24, 24 } },
    };
    // One card is resized through every case, so the button positions must depend only on the
    // current size.
    SuggestionCard card;
    EXPECT_EQ (card.hearButton.getProperties()["style"].toString(), "pill");
    EXPECT_EQ (card.keepButton.getProperties()["style"].toString(), "pill");
    EXPECT_EQ (card.dismissButton.getProperties()["style"].toString(), "icon");
    EXPECT_EQ (card.dismissButton.getTooltip(), "Dismiss (SHOW DISMISSED brings it back)");
    for (const auto& c : cases)
    {
        card.setSize (c.w, c.h);
        EXPECT_EQ (card.hearButton.getBounds(), c.hear) << c.w << " x " << c.h;
        EXPECT_EQ (card.keepButton.getBounds(), c.keep) << c.w << " x " << c.h;
        EXPECT_EQ (card.dismissButton.getBounds(), c.dismiss) << c.w << " x " << c.h;
    }
}

TEST (SuggestionCard, ShowsWhatItIsGivenAndHandsItsPositionOn)
{
    test::ScopedLookAndFeel lnf;
    SuggestionCard card;
    card.setSize (476, 86);
    // A new card stays hidden, with index -1, until setSuggestion gives it something to show.
    EXPECT_FALSE (card.isVisible());
    EXPECT_EQ (card.index, -1);

    // No functions set yet: presses do nothing.
    click (card.hearButton);
    click (card.keepButton);
    click (card.dismissButton);

    // Each callback records which button fired and the index it was handed, so both the order and
    // the index 3 can be checked.
    std::vector<std::pair<char, int>> calls;
    card.onHear = [&] (int i) { calls.push_back ({ 'h', i }); };
    card.onKeep = [&] (int i) { calls.push_back ({ 'k', i }); };
    card.onDismiss = [&] (int i) { calls.push_back ({ 'd', i }); };

    auto s = makeSuggestion ("corr", "Low L/R correlation (0.05): may collapse in mono", {});
    s.auditioning = true;
    // setSuggestion takes a pointer and a position. The card's toggle and button text follow the
    // suggestion's auditioning flag.
    card.setSuggestion (&s, 3);
    EXPECT_TRUE (card.isVisible());
    EXPECT_TRUE (card.hearing);
    EXPECT_TRUE (card.hearButton.getToggleState());
    EXPECT_EQ (card.hearButton.getButtonText(), "HEARING");

    click (card.hearButton);
    click (card.keepButton);
    click (card.dismissButton);
    EXPECT_EQ (calls, (std::vector<std::pair<char, int>> { { 'h', 3 }, { 'k', 3 }, { 'd', 3 } }));
    // A click calls onHear but leaves the toggle alone. Only the next setSuggestion, with the flag
    // changed, moves it.
    EXPECT_TRUE (card.hearButton.getToggleState()) << "HEAR IT toggled itself";

    s.auditioning = false;
    card.setSuggestion (&s, 3);
    EXPECT_FALSE (card.hearButton.getToggleState());
    EXPECT_EQ (card.hearButton.getButtonText(), "HEAR IT");

    // Hidden: the position changes, what it showed stays.
    card.setSuggestion (nullptr, 4);
    EXPECT_FALSE (card.isVisible());
    EXPECT_EQ (card.index, 4);
    EXPECT_EQ (card.text, s.text);
}

// A heard card: highlighted box and its headline in the accent; a card under 224 wide draws no text.
TEST (SuggestionCard, HeardHeadlineInTheAccentAndNoTextWhenNarrow)
{
    // Each skin gets its own card, renders and screenshot.
    test::ScopedLookAndFeel lnf;
    for (int skin : { 0, 1 })
    {
        lnf.setSkin (skin);
        SuggestionCard card;
        card.setSize (476, 86);
        auto s = makeSuggestion ("low", "Low end is 3.2 dB heavier than typical Flat", {});
        card.setSuggestion (&s, 0);
        const auto plain = test::render (card);
        s.auditioning = true;
        card.setSuggestion (&s, 0);
        const auto heard = test::render (card);
        test::saveScaledShot (card, "card-heard-" + juce::String (skin), 2.0f);

        // The headline strip starts 14 pixels in and 8 down. It ends 224 pixels short of the right
        // edge (476 - 224 = 252 wide), leaving the button row clear.
        const R headline (14, 8, 476 - 224, 20);
        const auto accent = currentPalette().entry (9);
        // The heard render needs more than 20 accent pixels in the headline and the plain render
        // none, so only hearing draws the headline in the accent.
        EXPECT_GT (viewtest::count (heard, headline, accent, 60), 20) << "skin " << skin;
        EXPECT_EQ (viewtest::count (plain, headline, accent, 60), 0) << "skin " << skin;

        // 223 is one pixel below the width at which text is drawn. Clearing text and tip must then
        // leave the render unchanged, which holds only if neither was drawn.
        card.setSize (223, 86);
        const auto narrowWithText = test::render (card);
        card.text = {};
        card.tip = {};
        EXPECT_EQ (differing (narrowWithText, test::render (card)), R()) << "skin " << skin;
    }
}

TEST (AssistPage, CardsFollowTheListOnTheTickAndTheHintShowsWhenItIsEmpty)
{
    test::ScopedLookAndFeel lnf;
    TorvalProcessor p;
    AssistPage page (p);
    page.setBounds (0, 0, 952, 552);
    // The first tick, with an empty list, sets the baseline render with no cards shown.
    page.timerCallback();
    const auto empty = test::render (page);

    p.suggestions = { makeSuggestion ("low", "Low", {}), makeSuggestion ("high", "High", {}), makeSuggestion ("corr", "Corr", {}) };
    // Bumping the generation is how the processor marks the list as changed. The render before the
    // next tick shows the hint reacting at paint time while the cards still wait for the tick.
    ++p.suggestionGeneration;
    const auto listed = test::render (page); // cards not given yet: only the hint goes
    const auto hintArea = page.overlay().hint;
    const auto diff = differing (empty, listed);
    EXPECT_FALSE (diff.isEmpty());
    // Every changed pixel must lie inside the hint area, so nothing but the hint changed before
    // the tick.
    EXPECT_TRUE (hintArea.contains (diff)) << diff.toString();

    // The tick records the new generation and hands suggestion i to card i. Cards past the end of
    // the list are hidden but still carry their position as index.
    page.timerCallback();
    EXPECT_EQ (page.lastGeneration, p.suggestionGeneration);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (page.cards[i].isVisible(), i < 3) << i;
        EXPECT_EQ (page.cards[i].index, i);
    }
    EXPECT_EQ (page.cards[2].text, "Corr");

    // Removing the first entry moves the rest up one: card 0 now shows "High", and card 2 has
    // nothing left to show.
    p.suggestions.erase (p.suggestions.begin());
    ++p.suggestionGeneration;
    page.timerCallback();
    EXPECT_EQ (page.cards[0].text, "High");
    EXPECT_FALSE (page.cards[2].isVisible());
}

// The list changes between the drawing of a card and the click on it (the timer replaces it every
// 1.5 s, and a click comes before the page's next tick): the click acts on the suggestion the card
// shows wherever it now stands, or on nothing when it is gone.
TEST (AssistPage, ACardActsOnTheSuggestionItShows)
{
    TorvalProcessor p;
    AssistPage page (p);
    page.setBounds (0, 0, 952, 552);
    // Each change names a parameter and two values. The checks below show that the third value is
    // the one applied, e.g. width goes to 90 on HEAR IT.
    auto a = makeSuggestion ("low", "Low end is 2.0 dB heavier than typical Flat", { { "lowGain", 0.0f, -1.2f } });
    auto b = makeSuggestion ("high", "Top end is 2.0 dB darker than typical Flat", { { "highGain", 0.0f, 1.2f } });
    auto c = makeSuggestion ("corr", "Low L/R correlation (0.05): may collapse in mono", { { "width", 100.0f, 90.0f } });
    p.suggestions = { a, b, c };
    ++p.suggestionGeneration;
    // The tick puts a, b and c on cards 0 to 2. The reorder below happens without another tick.
    page.timerCallback();

    // Regenerated in another order: KEEP on card 0 keeps "low", now at position 2.
    p.suggestions = { c, b, a };
    ++p.suggestionGeneration;
    click (page.cards[0].keepButton);
    EXPECT_NEAR (getParam (p, "lowGain"), -1.2f, 1.0e-4f);
    // Width is untouched: the change of "corr", which now holds the clicked position, was not
    // applied.
    EXPECT_NEAR (getParam (p, "width"), 100.0f, 1.0e-4f);
    // A kept suggestion leaves the list, and the others keep their order.
    ASSERT_EQ (p.suggestions.size(), 2u);
    EXPECT_EQ (p.suggestions[0].key, "corr");
    EXPECT_EQ (p.suggestions[1].key, "high");

    // Regenerated without what card 2 shows ("corr" with another text is another finding):
    // nothing happens, no step is opened, and the cards show the list as it is.
    page.timerCallback();
    auto c2 = c;
    c2.text = "Low L/R correlation (0.12): may collapse in mono";
    p.suggestions = { b, c2 };
    ++p.suggestionGeneration;
    // Undo descriptions and all parameter values are captured before the click, to prove the
    // dismiss opened no undo step and changed nothing.
    const auto steps = p.undoManager.getUndoDescriptions();
    const auto values = allValues (p);
    ASSERT_EQ (page.cards[0].text, c.text); // drawn before the change
    click (page.cards[0].dismissButton);
    p.apvts.copyState();
    EXPECT_EQ (allValues (p), values);
    EXPECT_EQ (p.undoManager.getUndoDescriptions(), steps);
    EXPECT_TRUE (p.dismissedKeys.isEmpty());
    EXPECT_EQ (p.suggestions.size(), 2u);
    // No key was dismissed, yet the click itself caught the page up: lastGeneration matches, and
    // the cards show the new list without a tick.
    EXPECT_EQ (page.lastGeneration, p.suggestionGeneration);
    EXPECT_EQ (page.cards[0].text, b.text);
    EXPECT_EQ (page.cards[1].text, c2.text);

    // Its own change between two ticks: a second HEAR IT on the same card switches it out again.
    click (page.cards[1].hearButton);
    EXPECT_NEAR (getParam (p, "width"), 90.0f, 1.0e-4f);
    // Card 1 now shows c2, whose change puts width at 90. A second press on the same card, with no
    // tick between, must end the audition, restore 100 and set the status to say so.
    click (page.cards[1].hearButton);
    EXPECT_NEAR (getParam (p, "width"), 100.0f, 1.0e-4f);
    EXPECT_EQ (p.statusMessage, "Back to your current settings.");

    // Unchanged list: the card's position is used as it is.
    page.timerCallback();
    // After a tick the list and cards agree, so card 0 is b: hearing it flags b as auditioning and
    // sets highGain to 1.2.
    click (page.cards[0].hearButton);
    EXPECT_TRUE (p.suggestions[0].auditioning);
    EXPECT_NEAR (getParam (p, "highGain"), 1.2f, 1.0e-4f);
}

TEST (AssistPage, GenreMenuTicksTheGenreAndItsResultChangesOnlyTheGenre)
{
    TorvalProcessor p;
    // Index 2 is the third genre, so ID 3 must be the only ticked item. IDs run from 1 and equal
    // the index plus one.
    p.genreIndex = 2;
    auto page = std::make_unique<AssistPage> (p);

    const auto menu = page->buildGenreMenu();
    juce::PopupMenu::MenuItemIterator it (menu);
    juce::StringArray names;
    int id = 0;
    while (it.next())
    {
        const auto& item = it.getItem();
        EXPECT_EQ (item.itemID, ++id);
        EXPECT_TRUE (item.isEnabled);
        EXPECT_EQ (item.isTicked, id == 3) << item.text;
        names.add (item.text);
    }
    EXPECT_EQ (names.joinIntoString (","), "Flat,Weight,Lustre,Iron,Hall,Drift");

    const auto values = allValues (p);
    // The handler is taken from the page and kept apart from it, as a menu callback would be. It
    // is still called after the page is destroyed.
    const auto handler = AssistPage::genreMenuHandler (*page);
    const int generation = p.suggestionGeneration;
    // 0 is what a dismissed JUCE popup menu returns, and -1 and 7 fall outside the six IDs. None
    // of them may change the genre or bump the generation.
    for (int dismissedOrUnknown : { 0, -1, 7 })
        handler (dismissedOrUnknown);
    EXPECT_EQ (p.genreIndex.load(), 2);
    EXPECT_EQ (p.suggestionGeneration, generation);

    // ID 6 picks index 5, the last genre. It bumps the suggestion generation but sets no
    // parameter, status or undo step.
    handler (6);
    EXPECT_EQ (p.genreIndex.load(), 5);
    EXPECT_EQ (p.suggestionGeneration, generation + 1);
    EXPECT_EQ (allValues (p), values);
    EXPECT_TRUE (p.statusMessage.isEmpty());
    EXPECT_TRUE (p.undoManager.getUndoDescriptions().isEmpty());
    // The chip shows the genre's name in capitals once the page ticks.
    page->timerCallback();
    EXPECT_EQ (page->targetChip->text, "DRIFT");

    // The menu closes after the page is gone: nothing happens.
    page.reset();
    // With the page gone the handler must do nothing, and the genre stays at 5.
    handler (1);
    EXPECT_EQ (p.genreIndex.load(), 5);
}

// A genre index outside the tables (a state written by something else) reads as the nearest genre.
TEST (AssistPage, AGenreIndexOutsideTheTablesIsClampedWhereverItIsRead)
{
    test::ScopedLookAndFeel lnf;
    TorvalProcessor p;
    AssistPage page (p);
    page.setBounds (0, 0, 952, 552);

    struct Case { int stored; const char* chip; int ticked; };
    // Each case pairs a stored index with the menu ID it clamps to. Anything above the six genres
    // reads as the last one, Drift (ID 6), and anything below zero as the first, Flat (ID 1).
    for (const auto& c : { Case { 9, "DRIFT", 6 }, Case { -3, "FLAT", 1 }, Case { 1000000, "DRIFT", 6 } })
    {
        p.genreIndex = c.stored;
        page.timerCallback();
        EXPECT_EQ (page.targetChip->text, c.chip) << c.stored;

        const auto menu = page.buildGenreMenu();
        juce::PopupMenu::MenuItemIterator it (menu);
        int ticked = 0;
        while (it.next())
            if (it.getItem().isTicked)
                ticked = it.getItem().itemID;
        EXPECT_EQ (ticked, c.ticked) << c.stored;

        // The balance reads the genre tables with it: the same picture as the genre it clamps to.
        AnalysisSnapshot s;
        // A five-second snapshot at -14 LUFS, with bands falling 1 dB each from -20, gives the
        // balance view something to draw.
        s.seconds = 5.0;
        s.integratedLufs = -14.0f;
        for (int i = 0; i < 8; ++i)
            s.bandDb[i] = -20.0f - (float) i;
        auto drawWith = [&] (int genre)
        {
            juce::Image image (juce::Image::ARGB, page.tonalBalance.getWidth(), page.tonalBalance.getHeight(), true);
            juce::Graphics g (image);
            page.tonalBalance.draw (g, s, false, genre);
            return image;
        };
        // Drawing with the stored index and with the clamped one (ID minus one) must give
        // identical pixels.
        EXPECT_EQ (differing (drawWith (c.stored), drawWith (c.ticked - 1)), R()) << c.stored;
    }
}

TEST (AssistPage, ListenAndCancelAndWhatTheButtonsShowOnTheTick)
{
    TorvalProcessor p;
    AssistPage page (p);
    page.setBounds (0, 0, 952, 552);
    page.timerCallback();
    EXPECT_FALSE (page.listenButton.getToggleState());
    EXPECT_FALSE (page.cancelButton.isEnabled());
    EXPECT_FALSE (page.applyButton.isEnabled());

    // Something analysed before: LISTEN starts again from nothing.
    p.captureInput = true;
    // Three seconds of quiet noise at 48 kHz go through the input analysis while capture is on,
    // leaving earlier data that LISTEN must throw away.
    p.inputAnalysis.prepare (48000.0);
    std::vector<float> noise (48000 * 3);
    juce::Random r (5);
    for (auto& x : noise)
        x = 0.2f * (r.nextFloat() - 0.5f);
    p.inputAnalysis.push (noise.data(), noise.data(), (int) noise.size());
    p.inputAnalysis.processPending (150.0f, 4000.0f);
    p.captureInput = false;

    click (page.listenButton);
    EXPECT_TRUE (p.captureInput.load());
    EXPECT_EQ (p.statusMessage, "Listening: play your song (ideally all of it, at least the loudest part). Apply when ready.");
    AnalysisSnapshot s;
    p.inputAnalysis.getSnapshot (s);
    // Zero seconds in the snapshot shows that LISTEN reset the analysis.
    EXPECT_EQ (s.seconds, 0.0);
    // The buttons follow capture only on a tick: LISTEN shows on, CANCEL is enabled, and APPLY
    // stays disabled.
    page.timerCallback();
    EXPECT_TRUE (page.listenButton.getToggleState());
    EXPECT_TRUE (page.cancelButton.isEnabled());
    EXPECT_FALSE (page.applyButton.isEnabled());

    // CANCEL stops capture and says so. The next tick turns LISTEN off and disables CANCEL again.
    click (page.cancelButton);
    EXPECT_FALSE (p.captureInput.load());
    EXPECT_EQ (p.statusMessage, "Listening cancelled.");
    page.timerCallback();
    EXPECT_FALSE (page.listenButton.getToggleState());
    EXPECT_FALSE (page.cancelButton.isEnabled());
}

// The report goes line by line, 16 pixels each, from y 350 as long as there is room (nine lines on
// the canvas page); the status stands at the bottom of the column.
TEST (AssistPage, ReportLinesAndStatusStandWhereTheColumnHasRoom)
{
    test::ScopedLookAndFeel lnf;
    TorvalProcessor p;
    AssistPage page (p);
    page.setBounds (0, 0, 952, 552);
    const auto before = test::render (page);

    // Twelve lines, but room for only nine: the ninth ends at 350 + 9 × 16 = 494, and a tenth
    // would end at 510, past the report's bottom at 506.
    for (int i = 0; i < 12; ++i)
        p.autoMasterReport.add ("Report line " + juce::String (i) + " EQ low shelf +1.2 dB @ 100 Hz");
    const auto withReport = test::render (page);
    const auto diff = differing (before, withReport);
    EXPECT_TRUE (R (14, 350, 412, 9 * 16).contains (diff)) << diff.toString();
    // Each of the nine rows must change, so no line is skipped or drawn over another.
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE (rowsDiffer (before, withReport, R (14, 350 + 16 * i, 412, 16))) << "line " << i;

    p.statusMessage = "Auto-Master applied (Flat). Keep playing: loudness fine-tunes itself in about 10 s. A = before, B = after.";
    const auto withStatus = test::render (page);
    const auto statusDiff = differing (withReport, withStatus);
    EXPECT_TRUE (R (14, 506, 412, 36).contains (statusDiff)) << statusDiff.toString();
    // More than 50 accent pixels in the status area show that the status is drawn in the accent.
    EXPECT_GT (viewtest::count (withStatus, R (14, 506, 412, 36), currentPalette().entry (9), 60), 50);
}
