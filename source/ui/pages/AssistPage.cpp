/*
 * Runs the assistant page. The left Section holds the target-genre chip, the LISTEN, APPLY and
 * CANCEL buttons that start, commit or abandon an input capture in the processor, and the
 * tonal-balance view; the right Section holds five suggestion cards. A 125 ms timer polls the
 * processor (genre index, capture flag, input analysis snapshot, suggestion generation, hearing
 * flags, status and report) and updates buttons and cards, then repaints only the changed areas of
 * the text the page draws over its sections. The layout arithmetic appears twice, in resized for
 * children and in overlay() for painted areas, so the two must be changed together. Card clicks
 * carry a card index, which is mapped back to a list position through the generation counter
 * before the processor acts.
 */
#include "AssistPage.h"

#include "assistant/GenreTables.h"
#include "assistant/Suggestions.h"
#include "processor/ModuleTables.h"
#include "processor/TorvalProcessor.h"
#include "ui/Skin.h"

namespace velm::torval::ui
{
    namespace
    {
        juce::Font plainFont (float height) { return juce::Font (height).withExtraKerningFactor (0.06f); }

        // Seconds of captured input needed before APPLY can be enabled, and the full scale of the
        // progress bar: 5 s analysed fills half the bar.
        constexpr double secondsNeeded = 10.0;

        const char* const explanationText =
            "LISTEN, play your unprocessed song, then APPLY. Auto-Master sets EQ, dynamics, width and loudness for the "
            "target; your settings stay in A, the result goes to B.";
        const char* const hintText =
            "Play the song: about 8 s after the last change the Assistant suggests up to five fixes, worst first. "
            "HEAR IT switches one in, click again to switch back. KEEP commits it.";

        // Seconds are shown to one decimal through oneDecimal, for example "4.3 s analysed (10 s
        // needed)". The string is also compared on each tick in repaintWhatChanged, so a change in
        // the shown tenth triggers a repaint of the progress block.
        juce::String progressTextFor (bool capturing, double seconds)
        {
            return capturing ? oneDecimal ((float) seconds) + " s analysed (" + juce::String ((int) secondsNeeded) + " s needed)"
                             : juce::String ("Not listening");
        }
    }

    // The chip and the SHOW DISMISSED button are owned by their section's extraChildren, and the
    // page keeps raw pointers to them. The pill buttons, the tonal balance and the cards are plain
    // members.
    AssistPage::AssistPage (TorvalProcessor& p)
        : processor (p), tonalBalance (p)
    {
        // The raw pointer is taken before the move. The section owning the chip is a member of
        // this page, so the pointer stays valid for the page's lifetime.
        auto chip = std::make_unique<MenuChip> ("TARGET", 200);
        targetChip = chip.get();
        targetChip->onClick = [this] { showGenreMenu(); };
        autoMasterSection.addAndMakeVisible (*chip);
        autoMasterSection.extraChildren.push_back (std::move (chip));

        auto showDismissed = std::make_unique<LearnableButton> ("SHOW DISMISSED");
        showDismissedButton = showDismissed.get();
        showDismissedButton->getProperties().set ("style", "pill");
        showDismissedButton->onClick = [this] { processor.showDismissedSuggestions(); };
        assistantSection.addAndMakeVisible (*showDismissed);
        assistantSection.extraChildren.push_back (std::move (showDismissed));

        listenButton.setTooltip ("Play your unprocessed song (all of it, or at least the loudest part)");
        for (auto* b : { &listenButton, &applyButton, &cancelButton })
        {
            b->getProperties().set ("style", "pill");
            autoMasterSection.addAndMakeVisible (*b);
        }
        listenButton.onClick = [this] { listen(); };
        applyButton.onClick = [this] { apply(); };
        cancelButton.onClick = [this] { cancel(); };
        autoMasterSection.addAndMakeVisible (tonalBalance);

        for (auto& card : cards)
        {
            // Each callback receives a card index, not a list position; actOnCard translates it
            // and drops clicks on cards whose suggestion has left the list.
            card.onHear = [this] (int i) { actOnCard (i, &TorvalProcessor::hearSuggestion); };
            card.onKeep = [this] (int i) { actOnCard (i, &TorvalProcessor::keepSuggestion); };
            card.onDismiss = [this] (int i) { actOnCard (i, &TorvalProcessor::dismissSuggestion); };
            // addChildComponent leaves the cards hidden; hearingChanged only looks at cards that
            // are visible.
            assistantSection.addChildComponent (card);
        }

        addAndMakeVisible (autoMasterSection);
        addAndMakeVisible (assistantSection);

        // Eight ticks a second; this polling is the only way processor changes reach the page.
        startTimer (125);
    }

    AssistPage::~AssistPage()
    {
        // Stops ticks before the members the callback reads are destroyed.
        stopTimer();
    }

    //==============================================================================
    void AssistPage::listen()
    {
        // The analysis is reset before the flag is raised, so the new capture counts seconds from
        // zero instead of adding to audio heard earlier.
        processor.inputAnalysis.reset();
        processor.captureInput = true;
        processor.statusMessage = "Listening: play your song (ideally all of it, at least the loudest part). Apply when ready.";
    }

    void AssistPage::cancel()
    {
        // Only the flag is cleared, and the accumulated analysis stays until the next LISTEN
        // resets it. On the next tick APPLY and CANCEL are disabled.
        processor.captureInput = false;
        processor.statusMessage = "Listening cancelled.";
    }

    void AssistPage::apply()
    {
        processor.applyAutoMaster();
    }

    //==============================================================================
    juce::PopupMenu AssistPage::buildGenreMenu() const
    {
        juce::PopupMenu menu;
        // Item IDs are index + 1 because PopupMenu reports 0 for a dismissed menu. The stored
        // index goes through clampGenreIndex, as in timerCallback, so the ticked entry matches the
        // chip text.
        const int current = clampGenreIndex (processor.genreIndex.load());
        for (int i = 0; i < (int) genreTargets().size(); ++i)
            menu.addItem (i + 1, genreName (i), true, i == current);
        return menu;
    }

    std::function<void (int)> AssistPage::genreMenuHandler (AssistPage& page)
    {
        // Captures a SafePointer instead of this because the async menu can return after the page
        // is deleted. A result of 0 or an ID past the table is ignored; result 3 selects genre
        // index 2. Bumping suggestionGeneration makes the next tick refresh the cards and marks
        // the card indices from before the change as stale for shownPosition.
        return [safe = juce::Component::SafePointer<AssistPage> (&page)] (int result)
        {
            if (safe == nullptr || result <= 0 || result - 1 >= (int) genreTargets().size())
                return;
            safe->processor.genreIndex = result - 1;
            ++safe->processor.suggestionGeneration;
        };
    }

    void AssistPage::showGenreMenu()
    {
        buildGenreMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (targetChip).withMinimumWidth (200),
                                        genreMenuHandler (*this));
    }

    //==============================================================================
    int AssistPage::shownPosition (int cardIndex) const
    {
        // When the generation is unchanged, card i still shows list[i] as set by refreshCards, so
        // the index is the position. Out-of-range indices are also returned as they are.
        if (processor.suggestionGeneration == lastGeneration || cardIndex < 0 || cardIndex >= numCards)
            return cardIndex;

        // The list was replaced or edited after the cards were drawn: find what this card shows.
        const auto& card = cards[cardIndex];
        // Matches on both key and text, and the first match wins. For example, if card 2 showed a
        // suggestion that now sits first in the list, the result is 0.
        const auto& list = processor.suggestions;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].key == card.key && list[i].text == card.text)
                return (int) i;
        return -1;
    }

    void AssistPage::actOnCard (int cardIndex, void (TorvalProcessor::*action) (int))
    {
        // The position is resolved first so a stale card never acts on whatever now occupies its
        // index.
        const int position = shownPosition (cardIndex);
        if (position < 0)
        {
            refreshCards(); // what the card showed is gone: show the list as it is now
            return;
        }
        (processor.*action) (position);
    }

    void AssistPage::refreshCards()
    {
        // The generation is recorded first so shownPosition takes its fast path for these cards.
        // Cards past the list's end get nullptr: with three suggestions, cards 3 and 4 get
        // nullptr.
        lastGeneration = processor.suggestionGeneration;
        const auto& list = processor.suggestions;
        for (int i = 0; i < numCards; ++i)
            cards[i].setSuggestion ((size_t) i < list.size() ? &list[(size_t) i] : nullptr, i);
    }

    bool AssistPage::hearingChanged() const
    {
        // A preset load, an A/B switch, a module template or a group reset clears the flags
        // without a new generation: the cards must not go on saying HEARING.
        const auto& list = processor.suggestions;
        // Only indices that exist both in the list and among the cards are compared, and only for
        // visible cards.
        for (size_t i = 0; i < list.size() && i < (size_t) numCards; ++i)
            if (cards[i].isVisible() && cards[i].hearing != list[i].auditioning)
                return true;
        return false;
    }

    //==============================================================================
    void AssistPage::timerCallback()
    {
        // Refreshed on each tick so a genre change made elsewhere shows on the chip; the chip
        // repaints only when its text differs.
        const auto chipText = genreName (clampGenreIndex (processor.genreIndex.load())).toUpperCase();
        if (targetChip != nullptr && targetChip->text != chipText)
        {
            targetChip->text = chipText;
            targetChip->repaint();
        }

        // The capture flag is read once so the snapshot, the buttons and the repaint all agree.
        // The snapshot is filled only while capturing.
        const bool capturing = processor.captureInput.load();
        AnalysisSnapshot input;
        if (capturing)
            processor.inputAnalysis.getSnapshot (input);
        listenButton.setToggleState (capturing, juce::dontSendNotification);
        cancelButton.setEnabled (capturing);
        // APPLY needs an active capture, at least 10 s analysed and integrated loudness above -70
        // LUFS, so a long run of near-silence cannot enable it.
        applyButton.setEnabled (capturing && input.seconds >= secondsNeeded && input.integratedLufs > -70.0f);

        if (processor.suggestionGeneration != lastGeneration || hearingChanged())
            refreshCards();

        repaintWhatChanged (capturing, input.seconds);
    }

    void AssistPage::repaintWhatChanged (bool capturing, double seconds)
    {
        // Only what the page draws itself and has changed; the children repaint themselves.
        const auto o = overlay();
        // f is clamped to 0..1, and barWidth is -1 when not capturing. With 5 s captured on a 400
        // px bar, f is 0.5 and the width is 200. barFull flips at 10 s, which is when
        // paintOverChildren switches the fill colour.
        const float f = (float) juce::jlimit (0.0, 1.0, seconds / secondsNeeded);
        const int barWidth = capturing ? (int) std::max (0.0f, f * (float) o.progressBar.getWidth()) : -1;
        const bool barFull = capturing && f >= 1.0f;
        const auto text = progressTextFor (capturing, seconds);
        if (capturing != drawn.capturing || barWidth != drawn.barWidth || barFull != drawn.barFull || text != drawn.progressText)
        {
            drawn.capturing = capturing;
            drawn.barWidth = barWidth;
            drawn.barFull = barFull;
            drawn.progressText = text;
            // progressBlock encloses both the bar and its text with a 2 px margin, so one repaint
            // covers both.
            repaint (o.progressBlock);
        }

        if (processor.statusMessage != drawn.status)
        {
            drawn.status = processor.statusMessage;
            // Expanded by 2 px on each side so glyphs reaching the rectangle's edge are also
            // redrawn.
            repaint (o.status.expanded (2));
        }

        if (processor.autoMasterReport != drawn.report)
        {
            drawn.report = processor.autoMasterReport;
            repaint (o.report.expanded (2));
        }

        // The hint depends only on whether the list is empty, so only that flip triggers a
        // repaint.
        if (processor.suggestions.empty() != drawn.listEmpty)
        {
            drawn.listEmpty = processor.suggestions.empty();
            repaint (o.hint.expanded (2));
        }
    }

    //==============================================================================
    void AssistPage::resized()
    {
        const int W = getWidth(), H = getHeight();
        // The left section is at most 440 px wide, the gap at most 12, and the assistant section
        // takes the rest. Each height below is taken with min against what remains, so on a short
        // page the later items shrink to zero instead of overlapping.
        const int w1 = std::min (W, 440);
        const int g = std::min (W - w1, 12);
        autoMasterSection.setBounds (0, 0, w1, H);
        assistantSection.setBounds (w1 + g, 0, W - w1 - g, H);

        const int sw = autoMasterSection.getWidth(), sh = autoMasterSection.getHeight();
        const int iw = std::max (0, sw - 28);
        // For a height of 500: avail = 460 - 20 = 440, th = 40, rh = 26, rest = 374, and the
        // buttons sit at y = 90.
        const int avail = std::max (20, sh - 40) - 20;
        const int th = std::min (avail, 40);
        int rest = avail - th;
        const int rh = std::min (rest, 26);
        rest -= rh;
        const int by = th + 50;

        // The button row is LISTEN up to 100 px, a gap up to 8, APPLY up to 100, a gap up to 8 and
        // CANCEL up to 90, each clipped to the inner width that is left. An inner width of 412
        // gives 100, 8, 100, 8, 90.
        const int wl = std::min (iw, 100);
        int r = iw - wl;
        const int g1 = std::min (r, 8);
        r -= g1;
        listenButton.setBounds (14, by, wl, rh);
        const int wa = std::min (r, 100);
        r -= wa;
        const int g2 = std::min (r, 8);
        r -= g2;
        applyButton.setBounds (14 + wl + g1, by, wa, rh);
        cancelButton.setBounds (14 + wl + g1 + wa + g2, by, std::min (r, 90), rh);

        // pb is the room left for the progress bar and text that paintOverChildren draws.
        // overlay() recomputes the same value, so the two must stay in step.
        const int pb = std::min (rest, 34);
        rest -= pb;
        tonalBalance.setBounds (14, by + rh + pb, iw, std::min (rest, 190));

        const int aw = assistantSection.getWidth(), ah = assistantSection.getHeight();
        const int cw = std::max (0, aw - 24);
        // Cards start at y = 46 and are at most 86 px tall with 8 px gaps. For ah = 500, left =
        // 448: four cards use 4 × 94 and the fifth gets the remaining 72 px.
        int left = std::max (12, ah - 40) - 12;
        int y = 46;
        for (auto& card : cards)
        {
            const int ch = std::min (left, 86);
            card.setBounds (12, y, cw, ch);
            left -= ch;
            const int gap = std::min (left, 8);
            left -= gap;
            y += ch + gap;
        }
    }

    AssistPage::Overlay AssistPage::overlay() const
    {
        // Repeats resized's arithmetic, offset by the section's position, to give page-coordinate
        // rectangles. The tonal balance's height tb is skipped, then up to 10 px of gap. The
        // status gets up to 36 px at the bottom and the report takes what is left above it.
        const auto s = autoMasterSection.getBounds();
        const int iw = std::max (0, s.getWidth() - 28);
        const int avail = std::max (20, s.getHeight() - 40) - 20;
        const int th = std::min (avail, 40);
        const int rh = std::min (avail - th, 26);
        const int x0 = s.getX() + 14;
        const int rb = s.getY() + 50 + th + rh;
        const int pb = std::min (avail - th - rh, 34);

        // For a height of 500: r = 440 - 40 - 26 - 34 = 340, tb = 190, gap = 10, st = 36 and rl =
        // 104, which gives six 16 px report lines.
        int r = avail - th - rh - pb;
        const int tb = std::min (r, 190);
        r -= tb;
        const int gap = std::min (r, 10);
        r -= gap;
        const int st = std::min (r, 36);
        const int rl = r - st;
        const int ry = rb + pb + tb + gap;

        const auto a = assistantSection.getBounds();

        Overlay o;
        o.explanation = { x0, s.getY() + 50, iw, th };
        o.progressBar = { x0, rb + 10, iw, 4 };
        o.progressText = { x0, rb + 16, iw, std::max (0, pb - 24) };
        o.progressBlock = { x0 - 2, rb + 8, iw + 4, std::max (0, pb - 8) };
        o.report = { x0, ry, iw, rl };
        o.status = { x0, ry + rl, iw, st };
        // The hint is inset 30 px at both sides, 80 px at the top and 40 px at the bottom of the
        // assistant section.
        o.hint = { a.getX() + 30, a.getY() + 80, std::max (0, a.getWidth() - 60), std::max (0, a.getHeight() - 120) };
        return o;
    }

    void AssistPage::paintOverChildren (juce::Graphics& g)
    {
        // Drawn over the children because the sections would otherwise paint over this text.
        // Values are read live from the processor, and repaintWhatChanged decides when each area
        // is refreshed.
        const auto& pal = currentPalette();
        const auto o = overlay();

        g.setColour (pal.entry (7));
        g.setFont (plainFont (13.0f));
        g.drawFittedText (explanationText, o.explanation, juce::Justification::topLeft, 2, 1.0f);

        const bool capturing = processor.captureInput.load();
        AnalysisSnapshot input;
        if (capturing)
            processor.inputAnalysis.getSnapshot (input);

        g.setColour (pal.entry (6));
        // The track is always drawn; the fill appears only while capturing and changes colour once
        // f reaches 1.
        g.fillRoundedRectangle (o.progressBar.toFloat(), 2.0f);
        if (capturing)
        {
            const float f = (float) juce::jlimit (0.0, 1.0, input.seconds / secondsNeeded);
            g.setColour (pal.entry (f < 1.0f ? 10 : 9));
            g.fillRoundedRectangle (o.progressBar.toFloat().withWidth (std::max (0.0f, f * (float) o.progressBar.getWidth())), 2.0f);
        }

        g.setColour (pal.entry (7));
        g.setFont (plainFont (12.0f));
        g.drawText (progressTextFor (capturing, input.seconds), o.progressText, juce::Justification::centredLeft, true);

        const auto& report = processor.autoMasterReport;
        const int rl = o.report.getHeight();
        // Skipped when the area is shorter than one 16 px line. Each entry gets one 16 px row, and
        // entries that do not fit whole are dropped, not shrunk.
        if (! report.isEmpty() && rl >= 16)
        {
            g.setColour (pal.entry (8, 0xcc));
            g.setFont (plainFont (12.5f));
            const juce::String dot (juce::CharPointer_UTF8 ("\xc2\xb7 "));
            for (int i = 0; i < report.size() && rl - 16 * i >= 16; ++i)
                g.drawText (dot + report[i], juce::Rectangle<int> (o.report.getX(), o.report.getY() + 16 * i, o.report.getWidth(), 16),
                            juce::Justification::centredLeft, true);
        }

        g.setColour (pal.entry (9));
        g.setFont (plainFont (12.5f));
        // The status is fitted into at most two lines, anchored to the bottom.
        g.drawFittedText (processor.statusMessage, o.status, juce::Justification::bottomLeft, 2, 1.0f);

        if (processor.suggestions.empty())
        {
            g.setColour (pal.entry (7));
            g.setFont (plainFont (14.0f));
            g.drawFittedText (hintText, o.hint, juce::Justification::centredTop, 4, 1.0f);
        }
    }
}
