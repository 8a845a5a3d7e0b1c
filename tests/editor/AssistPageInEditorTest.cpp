/*
 * Drives the editor's ASSIST page with synthetic songs and checks what the user sees and what the
 * undo history records. A Session prepares a processor at 48 kHz with 480-sample blocks and opens
 * page 2. It feeds audio with play, which also fires both timers on sample counts, and clicks
 * buttons through the editor's gesture handling. Tests compare parameter values, newest-first undo
 * descriptions, status messages, A/B slots and rendered pixels before and after each action. Cards
 * and buttons only reflect processor state after a page timer tick, so tests tick the page between
 * actions.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "support/ReferenceLoudness.h"
#include "support/TestSignals.h"
#include "processor/ModuleTables.h"
#include "ui/UiTestSupport.h"

#include <cmath>
#include <functional>

using namespace editortest;
using R = juce::Rectangle<int>;

// The ASSIST page in the open editor with audio: the processor's timer every 50 ms and the page's
// every 125 ms of audio, as the message thread runs them between blocks; clicks go through the
// editor's own mouse handling.
namespace
{
    constexpr double rate = 48000.0;
    // 480 samples is 10 ms at 48 kHz, so the processor ticks every 5 blocks. The page's
    // 6000-sample period comes out as 13 blocks, then 12, then 13, averaging 125 ms.
    constexpr int blockSize = 480;

    // Both channels have the same length; size reads the left one.
    struct Stereo
    {
        std::vector<float> left, right;
        size_t size() const { return left.size(); }
    };

    // Pink noise, its top end tilted down like a typical mix, at a loudness libebur128 reads as `lufs`.
    Stereo song (double seconds, bool independent, uint32_t seed, double lufs)
    {
        const auto n = (size_t) (seconds * rate);
        Stereo s { testsignals::pinkNoise (n, 0.1f, seed), {} };
        // Independent seeds give decorrelated channels; otherwise the right channel is a copy of
        // the left, a mono signal.
        s.right = independent ? testsignals::pinkNoise (n, 0.1f, seed + 1) : s.left;
        // One-pole low-pass coefficient for an 8 kHz corner at 48 kHz, about 0.35; each sample
        // becomes (1 - a) times the input plus a times the previous output.
        const auto a = (float) std::exp (-2.0 * testsignals::pi * 8000.0 / rate);
        for (auto* ch : { &s.left, &s.right })
        {
            float y = 0.0f;
            for (auto& v : *ch)
                v = y = (1.0f - a) * v + a * y;
        }
        // The loudness is measured after filtering, and one gain then moves it to the wanted
        // level. For example, a reading of -26 LUFS with a target of -20 gives 10^(6/20), about
        // 2.0.
        ReferenceLoudness ref ((unsigned long) rate);
        ref.add (s.left.data(), s.right.data(), n);
        const auto gain = (float) std::pow (10.0, (lufs - ref.integrated()) / 20.0);
        for (auto* ch : { &s.left, &s.right })
            for (auto& v : *ch)
                v *= gain;
        return s;
    }

    class Session
    {
    public:
        Session()
        {
            // The rate and block size are set before prepareToPlay, which gets the same values.
            p.setRateAndBufferSizeDetails (rate, blockSize);
            p.prepareToPlay (rate, blockSize);
            // Page 2 is the ASSIST page, which the first test finds visible.
            o.ed().setPage (2);
        }

        // Runs ceil(seconds × 48000 / 480) blocks, so 5 s is 500 blocks. The signal loops, and
        // position persists, so consecutive calls continue where the last one stopped.
        void play (const Stereo& signal, double seconds)
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            for (juce::int64 done = 0; done < (juce::int64) (seconds * rate); done += blockSize)
            {
                for (int i = 0; i < blockSize; ++i)
                {
                    buffer.setSample (0, i, signal.left[position]);
                    buffer.setSample (1, i, signal.right[position]);
                    position = (position + 1) % signal.size();
                }
                p.processBlock (buffer, midi);
                // The leftover count carries over, so ticks stay on schedule over long runs.
                if ((sinceProcessorTick += blockSize) >= 2400)
                {
                    sinceProcessorTick -= 2400;
                    p.timerCallback();
                }
                if ((sincePageTick += blockSize) >= 6000)
                {
                    sincePageTick -= 6000;
                    page().timerCallback();
                }
            }
        }

        // A left click through the editor, named as the editor names it (also its 300 ms follow-up).
        void click (juce::Component& c)
        {
            Gesture g (o.ed(), c, c.getLocalBounds().getCentre().toFloat());
            g.release();
            o.ed().nameLastChange();
        }

        // Undo descriptions come back newest first, which is why tests insert and read the new
        // step at index 0.
        juce::StringArray steps() { p.apvts.copyState(); return p.undoManager.getUndoDescriptions(); }

        // Normalised values, in the 0 to 1 range that getValue reports, of every parameter in
        // processor order.
        std::vector<float> values()
        {
            std::vector<float> v;
            for (auto* param : p.getParameters())
                v.push_back (param->getValue());
            return v;
        }

        // Saves one image per skin; the editor is left on skin 1 afterwards.
        void shoot (const juce::String& name)
        {
            for (int skin : { 0, 1 })
            {
                o.ed().setSkin (skin);
                velm::torval::ui::test::saveShot (o.ed().createComponentSnapshot (o.ed().getLocalBounds(), true, 1.0f),
                                                  "editor-assist-" + name + (skin == 0 ? "-velm" : "-space"));
            }
        }

        velm::torval::ui::AssistPage& page() { return o.ed().assistPage; }

        OpenEditor o;
        // Declared after o, so it binds to the processor once o has been constructed.
        TorvalProcessor& p = o.processor;

    private:
        // Read position into the looping signal, kept across play calls.
        size_t position = 0;
        // Samples since each timer last fired.
        int sinceProcessorTick = 0, sincePageTick = 0;
    };

    // Returns the target or the original value of the named change. If there is no such change it
    // records a failure and returns 0.
    float changeTo (const Suggestion& s, const juce::String& id, bool to)
    {
        for (const auto& c : s.changes)
            if (c.id == id)
                return to ? c.to : c.from;
        ADD_FAILURE() << "no change of " << id;
        return 0.0f;
    }

    // True if any entry in the processor's current list has the key.
    bool listed (TorvalProcessor& p, const juce::String& key)
    {
        for (const auto& s : p.suggestions)
            if (s.key == key)
                return true;
        return false;
    }
}

TEST (AssistPageInEditor, ListenThenApplyShowsTheReportInOneAutoMasterStep)
{
    Session s;
    auto& p = s.p;
    auto& page = s.page();
    EXPECT_TRUE (page.isVisible());
    EXPECT_EQ (page.getBounds(), R (24, 64, 952, 552));
    // 20 s of decorrelated noise at -20 LUFS, longer than any stretch played so it loops cleanly.
    const auto signal = song (20.0, true, 71, -20.0);

    s.click (page.listenButton);
    EXPECT_TRUE (p.captureInput.load());
    // 5 s is half of the 10 s that APPLY needs.
    s.play (signal, 5.0);
    EXPECT_TRUE (page.listenButton.getToggleState());
    EXPECT_TRUE (page.cancelButton.isEnabled());
    EXPECT_FALSE (page.applyButton.isEnabled());
    s.shoot ("listening");

    // The list of analysed audio changed between two ticks: APPLY with too little changes nothing.
    const auto values = s.values();
    const auto steps = s.steps();
    // Called directly rather than clicked, to reach the refusal while the button is disabled.
    page.apply();
    EXPECT_TRUE (p.statusMessage.startsWith ("Need at least 10 s of audio. ")) << p.statusMessage;
    EXPECT_TRUE (p.statusMessage.endsWith (" s analysed so far.")) << p.statusMessage;
    // The seconds figure follows "audio. "; 0.3 s of slack covers ticks that land on block
    // boundaries.
    EXPECT_NEAR (p.statusMessage.fromFirstOccurrenceOf ("audio. ", false, false).getFloatValue(), 5.0f, 0.3f) << p.statusMessage;
    EXPECT_EQ (s.values(), values);
    EXPECT_EQ (s.steps(), steps);
    // A refused APPLY keeps listening and leaves the report and the A/B slots untouched.
    EXPECT_TRUE (p.captureInput.load());
    EXPECT_TRUE (p.autoMasterReport.isEmpty());
    EXPECT_EQ (p.activeAbSlot, 0);
    EXPECT_FALSE (p.abSlots[0].isValid());

    // 11 s analysed in total, over the 10 s limit, so APPLY enables.
    s.play (signal, 6.0);
    ASSERT_TRUE (page.applyButton.isEnabled());
    const auto shot = velm::torval::ui::test::render (page);
    const auto& pal = velm::torval::ui::currentPalette();
    EXPECT_TRUE (velm::torval::ui::test::near (shot.getPixelAt (420, 127), pal.entry (9), 3)) << "the bar is full";

    const auto before = s.steps();
    s.click (page.applyButton);
    // A tick after the click brings the page up to date with the applied plan.
    page.timerCallback();
    auto expected = before;
    // Exactly one new step, named AUTO MASTER, sits on top of the earlier ones.
    expected.insert (0, "AUTO MASTER");
    EXPECT_EQ (s.steps(), expected);
    EXPECT_EQ (p.statusMessage, "Auto-Master applied (Flat). Keep playing: loudness fine-tunes itself in about 10 s. "
                                "A = before, B = after.");
    EXPECT_GE (p.autoMasterReport.size(), 7);
    EXPECT_FALSE (p.captureInput.load());
    EXPECT_FALSE (page.listenButton.getToggleState());
    EXPECT_FALSE (page.applyButton.isEnabled());
    // After applying, B is active and slot A holds the settings from before.
    EXPECT_EQ (p.activeAbSlot, 1);
    EXPECT_TRUE (p.abSlots[0].isValid());
    for (auto& card : page.cards)
        EXPECT_FALSE (card.isVisible());

    // The report stands in the left column, one line per 16 pixels from y 350.
    const auto withReport = velm::torval::ui::test::render (page);
    for (int i = 0; i < p.autoMasterReport.size(); ++i)
        EXPECT_TRUE (velm::torval::ui::test::hasColour (withReport, pal.entry (8), R (14, 350 + 16 * i, 412, 16), 60)) << "line " << i;
    // The row after the last report line has no report colour, so there are exactly as many lines
    // as report entries.
    EXPECT_FALSE (velm::torval::ui::test::hasColour (withReport, pal.entry (8), R (14, 350 + 16 * p.autoMasterReport.size(), 412, 16), 60));
    s.shoot ("applied");

    // One step takes the whole plan back.
    ASSERT_TRUE (p.undoManager.undo());
    // State is copied again after undo, as steps does, before the history is compared.
    p.apvts.copyState();
    EXPECT_EQ (s.steps(), before);
}

TEST (AssistPageInEditor, DecorrelatedSongShowsCorrelationFirstAndTheCardsAct)
{
    Session s;
    auto& p = s.p;
    auto& page = s.page();
    // Switches these four parameters to 0 so the corr finding is not pushed down by others.
    for (auto* id : { "compOn", "mbOn", "satOn", "limOn" })
        setParam (p, id, 0.0f);
    p.apvts.copyState();
    // Clearing the history makes this state the baseline for counting steps.
    p.undoManager.clearUndoHistory();

    // Decorrelated noise, which gives the low-correlation finding.
    const auto signal = song (20.0, true, 31, -17.0);
    // 12 s is past the 10 s minimum, so a list is ready.
    s.play (signal, 12.0);
    ASSERT_FALSE (p.suggestions.empty());
    ASSERT_TRUE (page.cards[0].isVisible());
    EXPECT_EQ (page.cards[0].key, "corr");
    EXPECT_TRUE (page.cards[0].text.startsWith ("Low L/R correlation (")) << page.cards[0].text;
    s.shoot ("cards");

    // A copy, since the list changes once the card is kept.
    const auto corr = p.suggestions.front();
    auto stepCount = s.steps().size();
    // Checks that the last action added exactly one undo step with this name, then advances the
    // count for the next check.
    const auto oneMoreStep = [&] (const char* name)
    {
        const auto now = s.steps();
        EXPECT_EQ (now.size(), stepCount + 1) << name;
        EXPECT_EQ (now[0], name);
        stepCount = now.size();
    };

    // HEAR IT switches it in, and again out.
    s.click (page.cards[0].hearButton);
    oneMoreStep ("ASSISTANT  TRY");
    EXPECT_NEAR (getParam (p, "width"), changeTo (corr, "width", true), 1.0e-4f);
    EXPECT_EQ (p.statusMessage, "Hearing the suggestion. Toggle Hear it on/off to compare, then Keep or dismiss it.");
    // The page only shows the HEARING state after its next tick.
    page.timerCallback();
    EXPECT_TRUE (page.cards[0].hearing);
    EXPECT_EQ (page.cards[0].hearButton.getButtonText(), "HEARING");
    s.shoot ("hearing");

    s.click (page.cards[0].hearButton);
    oneMoreStep ("ASSISTANT  TRY");
    EXPECT_NEAR (getParam (p, "width"), changeTo (corr, "width", false), 1.0e-4f);
    EXPECT_EQ (p.statusMessage, "Back to your current settings.");

    // KEEP commits it and takes it off the list.
    page.timerCallback();
    s.click (page.cards[0].keepButton);
    oneMoreStep ("ASSISTANT  KEEP");
    EXPECT_NEAR (getParam (p, "width"), changeTo (corr, "width", true), 1.0e-4f);
    EXPECT_EQ (p.statusMessage, "Kept: " + corr.text + ". Re-analysing...");
    // Keeping removes the card without dismissing its key.
    EXPECT_FALSE (listed (p, "corr"));
    EXPECT_TRUE (p.dismissedKeys.isEmpty());

    // Dismissing a heard card puts its values back in one step; the key stays out of later lists.
    page.timerCallback();
    ASSERT_TRUE (page.cards[0].isVisible());
    const auto next = p.suggestions.front();
    // The first change is followed through the hear and dismiss steps below.
    const auto nextId = next.changes.front().id;
    s.click (page.cards[0].hearButton);
    oneMoreStep ("ASSISTANT  TRY");
    EXPECT_NEAR (getParam (p, nextId), next.changes.front().to, 1.0e-4f);
    page.timerCallback();
    s.click (page.cards[0].dismissButton);
    oneMoreStep ("ASSISTANT  DISMISS");
    EXPECT_NEAR (getParam (p, nextId), next.changes.front().from, 1.0e-4f);
    EXPECT_EQ (p.dismissedKeys, juce::StringArray (next.key));
    EXPECT_FALSE (listed (p, next.key));

    // 11 s more gives at least one new analysis.
    s.play (signal, 11.0);
    EXPECT_FALSE (listed (p, next.key)) << "dismissed, yet listed again";

    // SHOW DISMISSED: nothing changes at once, the next analysis lists it again.
    const int generation = p.suggestionGeneration;
    s.click (*page.showDismissedButton);
    EXPECT_TRUE (p.dismissedKeys.isEmpty());
    EXPECT_EQ (p.statusMessage, "Dismissed suggestions will come back on the next analysis.");
    // The generation is unchanged, so showing dismissed suggestions does not rebuild the list at
    // once.
    EXPECT_EQ (p.suggestionGeneration, generation);
    EXPECT_FALSE (listed (p, next.key));
    // Two more seconds let the next analysis run, which lists the key again.
    s.play (signal, 2.0);
    ASSERT_TRUE (listed (p, next.key));
    bool shown = false;
    // The key must also appear on a visible card, not just in the processor's list.
    for (auto& card : page.cards)
        shown = shown || (card.isVisible() && card.key == next.key);
    EXPECT_TRUE (shown);
}

// A group reset, a preset load, an A/B switch and a module template clear the auditioning flags
// without a new list: the next tick must take HEARING off the card all the same.
TEST (AssistPageInEditor, ACardStopsSayingHearingWhenTheAuditionIsClearedElsewhere)
{
    using Path = std::function<void (OpenEditor&)>;
    // Each entry names one route that clears auditioning without generating a new list.
    const std::pair<const char*, Path> paths[] = {
        { "group reset", [] (OpenEditor& o) { o.ed().resetGroups ({ "STEREO" }); } },
        { "preset load", [] (OpenEditor& o) { o.processor.loadFactoryPreset (3); } },
        { "A/B switch", [] (OpenEditor& o) { o.processor.selectAbSlot (1); } },
        { "module template", [] (OpenEditor& o) { o.processor.applyModuleValues (velm::torval::Module::stereo, { { "width", 120.0f } }, "Wide"); } },
    };
    for (const auto& [name, clearAudition] : paths)
    {
        // A fresh editor per route, so each starts from default state.
        OpenEditor o;
        auto& p = o.processor;
        auto& page = o.ed().assistPage;
        o.ed().setPage (2);

        // A hand-made corr suggestion that narrows width from 100 to 90.
        Suggestion s;
        s.key = "corr";
        s.text = "Low L/R correlation (0.05): may collapse in mono";
        s.tip = "Listen in mono.";
        s.changes = { { "width", 100.0f, 90.0f } };
        p.suggestions = { s };
        // Bumped, as a new list would be, before the tick that builds the cards.
        ++p.suggestionGeneration;
        page.timerCallback();
        p.hearSuggestion (0);
        page.timerCallback();
        ASSERT_EQ (page.cards[0].hearButton.getButtonText(), "HEARING") << name;

        // Saved to show the route leaves the generation alone.
        const int generation = p.suggestionGeneration;
        clearAudition (o);
        ASSERT_FALSE (p.suggestions.empty()) << name;
        ASSERT_FALSE (p.suggestions[0].auditioning) << name;
        EXPECT_EQ (p.suggestionGeneration, generation) << name << ": the list itself stays";

        // A tick alone must take HEARING off the card, even though the list is unchanged.
        page.timerCallback();
        EXPECT_FALSE (page.cards[0].hearing) << name;
        EXPECT_FALSE (page.cards[0].hearButton.getToggleState()) << name;
        EXPECT_EQ (page.cards[0].hearButton.getButtonText(), "HEAR IT") << name;
    }
}
