/*
 * Checks the editor's resetGroups. Each case first moves every parameter off its default and
 * clears the history. It then resets the named groups and checks which parameters are back at
 * default, the label written to status and history, that exactly one step was added, and that undo
 * brings the old values back. Other tests cover names that select nothing, a reset with nothing to
 * change, a transaction opened at once afterwards, and a section menu item.
 */
#include "EditorTestSupport.h"

#include "processor/ModuleTables.h"

using namespace editortest;

namespace
{
    // Moves every parameter off its default, in one step of its own.
    void moveEverything (OpenEditor& o)
    {
        for (auto* p : o.processor.getParameters())
        {
            auto* param = dynamic_cast<juce::RangedAudioParameter*> (p);
            // A default above 0.5 goes to 0 and any other default goes to 1, so every normalised
            // value ends away from its default; for example, a default of 0.5 moves to 1.
            const float d = param->getDefaultValue();
            param->beginChangeGesture();
            param->setValueNotifyingHost (d > 0.5f ? 0.0f : 1.0f);
            param->endChangeGesture();
        }
        // The flush records the moves before the history is cleared, so each case starts with
        // nothing to undo and the reset is the only step afterwards.
        o.ed().flushParameterState();
        o.processor.undoManager.clearUndoHistory();
    }

    bool atDefault (OpenEditor& o, const juce::String& id)
    {
        auto* param = o.processor.apvts.getParameter (id);
        // The default goes through convertFrom0to1 and back, so it is compared after the
        // parameter's own range mapping, as a stored value would be; 1e-6 allows for float
        // rounding.
        return std::abs (param->getValue() - param->convertTo0to1 (param->convertFrom0to1 (param->getDefaultValue()))) < 1.0e-6f;
    }
}

TEST (GroupReset, ResetsTheChosenGroupsInOneNamedStep)
{
    struct Case { juce::StringArray names; juce::String label; juce::StringArray resetIds; };
    // Names may repeat or match no group: the first case asks for EQ twice and FOO, yet its label
    // lists EQ and LIMITER once each. No label follows the order in which the names were asked.
    const Case cases[] = {
        { { "LIMITER", "EQ", "EQ", "FOO" }, "RESET  EQ LIMITER", { "eqOn", "lowCut", "highGain", "limOn", "limGain", "limCeiling", "limRelease" } },
        { { "MONITOR", "INPUT" }, "RESET  INPUT MONITOR", { "inputGain", "bypass", "levelMatch" } },
        { { "TARGET" }, "RESET  TARGET", { "targetLufs" } },
        { { "MULTIBAND", "GLUE", "STEREO", "SATURATE" }, "RESET  GLUE MULTIBAND STEREO SATURATE",
          { "compOn", "compMakeup", "mbOn", "xoLow", "mbRelease", "stereoOn", "width", "bassMono", "satOn", "satDrive", "satMix" } },
    };

    for (const auto& c : cases)
    {
        OpenEditor o;
        moveEverything (o);
        // An auditioning suggestion is added so the test can see that the reset stops the audition
        // without changing the suggestion generation.
        o.processor.suggestions.push_back ({});
        o.processor.suggestions.back().auditioning = true;
        const int generation = o.processor.suggestionGeneration;

        o.ed().resetGroups (c.names);

        for (const auto& id : c.resetIds)
            EXPECT_TRUE (atDefault (o, id)) << c.label << " " << id;
        int untouched = 0;
        for (auto* p : o.processor.getParameters())
            if (! c.resetIds.contains (dynamic_cast<juce::RangedAudioParameter*> (p)->getParameterID()))
                untouched += atDefault (o, dynamic_cast<juce::RangedAudioParameter*> (p)->getParameterID()) ? 0 : 1;
        // Sums the table rows whose name appears as a whole word after the label's double space;
        // for RESET  TARGET that is the TARGET row alone. resetIds only samples each group, so the
        // full count comes from the table.
        const auto groupSize = [&]
        {
            int n = 0;
            for (const auto& row : resetGroupTable())
                if (c.label.fromFirstOccurrenceOf ("  ", false, false).containsWholeWord (row.name))
                    n += row.paramIds.size();
            return n;
        }();
        EXPECT_EQ (untouched, 43 - groupSize) << c.label;

        EXPECT_EQ (o.processor.statusMessage, c.label);
        EXPECT_EQ (newestLabel (o.processor), c.label);
        EXPECT_TRUE (o.processor.undoManager.getUndoDescription().containsChar (velm::torval::ui::stepTimeSeparator));
        EXPECT_EQ (o.processor.undoManager.getUndoDescriptions().size(), 1);
        EXPECT_FALSE (o.processor.suggestions.back().auditioning);
        EXPECT_EQ (o.processor.suggestionGeneration, generation);

        o.processor.undoManager.undo();
        for (const auto& id : c.resetIds)
            EXPECT_FALSE (atDefault (o, id)) << "undo " << c.label << " " << id;
    }
}

TEST (GroupReset, NamesThatSelectNoGroupChangeNothing)
{
    // One list is empty, and the other holds only names that match no group, lower-case limiter
    // included; neither may change the status, the history or any value.
    for (const auto& names : { juce::StringArray(), juce::StringArray { "limiter", "FOO", "" } })
    {
        OpenEditor o;
        moveEverything (o);
        o.processor.statusMessage = "OLD";
        const float limGain = getParam (o.processor, "limGain");

        o.ed().resetGroups (names);

        EXPECT_EQ (o.processor.statusMessage, "OLD");
        EXPECT_FALSE (o.processor.undoManager.canUndo());
        EXPECT_FLOAT_EQ (getParam (o.processor, "limGain"), limGain);
    }
}

TEST (GroupReset, AResetOfValuesAlreadyAtDefaultAddsNoStep)
{
    OpenEditor o;
    o.ed().resetGroups ({ "EQ" });
    EXPECT_FALSE (o.processor.undoManager.canUndo());
    EXPECT_EQ (o.processor.statusMessage, "RESET  EQ");
}

TEST (GroupReset, TheStepHoldsItsValuesEvenWhenTheNextStepOpensAtOnce)
{
    // The parameter state's timer is not running: without the editor's flush the reset would
    // land in whatever step is open when the timer next fires.
    OpenEditor o;
    moveEverything (o);
    const float width = getParam (o.processor, "width");

    o.ed().resetGroups ({ "STEREO" });
    o.processor.undoManager.beginNewTransaction ("NEXT");
    setParam (o.processor, "satDrive", 9.0f);
    o.ed().flushParameterState();

    auto& um = o.processor.undoManager;
    ASSERT_EQ (um.getUndoDescription(), "NEXT");
    um.undo();
    EXPECT_EQ (newestLabel (o.processor), "RESET  STEREO");
    EXPECT_TRUE (atDefault (o, "width"));
    um.undo();
    EXPECT_FLOAT_EQ (getParam (o.processor, "width"), width);
}

TEST (GroupReset, ASectionsResetItemGoesThroughTheEditor)
{
    OpenEditor o;
    moveEverything (o);
    const float target = getParam (o.processor, "targetLufs");

    auto& section = o.ed().detailPage.limiterSection;
    juce::PopupMenu menu;
    velm::torval::ui::Section::MenuContext context;
    ASSERT_TRUE (section.buildMenu (menu, context));
    // Result 2 of the limiter section's menu must reach the editor's reset and touch only the
    // LIMITER group, leaving targetLufs where it was moved.
    velm::torval::ui::Section::applyMenuResult (context, 2);

    EXPECT_EQ (newestLabel (o.processor), "RESET  LIMITER");
    EXPECT_TRUE (atDefault (o, "limGain"));
    EXPECT_FLOAT_EQ (getParam (o.processor, "targetLufs"), target);
}
