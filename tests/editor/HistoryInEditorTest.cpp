#include "EditorTestSupport.h"

#include "ui/HistoryPanel.h"

using namespace editortest;

TEST (HistoryInEditor, TheKeyOpensAndClosesThePanelOverTheCanvas)
{
    OpenEditor o;
    auto& e = o.ed();
    e.historyKey.onClick();
    ASSERT_NE (e.historyPanel, nullptr);
    EXPECT_EQ (e.historyPanel->getBounds(), juce::Rectangle<int> (656, 64, 320, 400));
    EXPECT_EQ (e.historyPanel->getParentComponent(), &e.content);
    EXPECT_TRUE (e.historyPanel->isVisible());
    EXPECT_TRUE (e.historyKey.getToggleState());

    e.historyKey.onClick();
    EXPECT_EQ (e.historyPanel, nullptr);
    EXPECT_FALSE (e.historyKey.getToggleState());

    // CLOSE defers the deletion to a later call on the message thread.
    e.toggleHistory();
    e.historyPanel->getCloseButton().onClick();
    EXPECT_NE (e.historyPanel, nullptr);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    EXPECT_EQ (e.historyPanel, nullptr);
    EXPECT_FALSE (e.historyKey.getToggleState());

    // The editor's ESC closes the dock before the panel, and the panel before leaving the page.
    e.setPage (1);
    e.toggleHistory();
    e.toggleResetPanel();
    const auto esc = juce::KeyPress (juce::KeyPress::escapeKey);
    EXPECT_TRUE (e.keyPressed (esc));
    EXPECT_EQ (e.resetDock, nullptr);
    EXPECT_NE (e.historyPanel, nullptr);
    EXPECT_TRUE (e.keyPressed (esc));
    EXPECT_EQ (e.historyPanel, nullptr);
    EXPECT_EQ (e.pageIndex, 1);
}

TEST (HistoryInEditor, ListsTheProcessorsNamedStepsAndAClickRecordsPendingValuesFirst)
{
    OpenEditor o;
    auto& e = o.ed();
    auto& um = o.processor.undoManager;

    o.processor.loadFactoryPreset (1);
    const float presetLimGain = getParam (o.processor, "limGain");
    e.resetGroups ({ "EQ", "LIMITER" });
    e.toggleHistory();
    auto& panel = *e.historyPanel;
    const auto preset = "PRESET  " + o.processor.getProgramName (1);
    EXPECT_EQ (panel.rowAt (0).text, "NOW   RESET  EQ LIMITER");
    EXPECT_EQ (panel.rowAt (1).text, preset);
    EXPECT_EQ (panel.rowAt (2).text, "OPENED");
    EXPECT_FALSE (panel.rowAt (0).time.isEmpty());

    // A value the parameter state has not recorded yet: the click records it first, finds the
    // list out of date, and only shows the new step.
    um.beginNewTransaction ("MATCH TARGET");
    setParam (o.processor, "limGain", 4.0f);
    panel.goToRow (2);
    EXPECT_EQ (panel.rowAt (0).text, "NOW   MATCH TARGET");
    EXPECT_FLOAT_EQ (getParam (o.processor, "limGain"), 4.0f);

    panel.goToRow (2); // PRESET: two steps back
    EXPECT_EQ (panel.rowAt (2).text, "NOW   " + preset);
    EXPECT_EQ (um.getRedoDescriptions().size(), 2);
    EXPECT_FLOAT_EQ (getParam (o.processor, "limGain"), presetLimGain);
    panel.goToRow (0);
    EXPECT_FLOAT_EQ (getParam (o.processor, "limGain"), 4.0f);
    EXPECT_FALSE (um.canRedo());
}
