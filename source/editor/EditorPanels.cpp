/*
 * Each toggle either destroys the open panel and clears its header key, or builds the panel, wires
 * its callbacks, adds it to content and lays content out again. The callbacks hold SafePointers to
 * the editor and the panel, and a close request is deferred and acts only if that same panel is
 * still the open one, so a late close cannot toggle a newer panel open. The credits page is simply
 * shown over content.
 */
#include "editor/VelmTorvalEditor.h"

#include "editor/EditorSettings.h"
#include "processor/TorvalProcessor.h"

// The panels the header opens: the undo history, the RESET dock and the credits page.

void VelmTorvalEditor::toggleHistory()
{
    if (historyPanel != nullptr)
    {
        // Destroying the panel also takes it out of content.
        historyPanel.reset();
        historyKey.setToggleState (false, juce::dontSendNotification);
        return;
    }

    // The list starts from a history that holds every value set so far.
    flushParameterState();
    historyPanel = std::make_unique<velm::torval::ui::HistoryPanel> (processor.undoManager);

    juce::Component::SafePointer<VelmTorvalEditor> safe (this);
    // Each time the panel reads the undo history, pending values are recorded first.
    historyPanel->beforeHistoryAccess = [safe]
    {
        if (safe != nullptr)
            safe->flushParameterState();
    };
    juce::Component::SafePointer<velm::torval::ui::HistoryPanel> panel (historyPanel.get());
    historyPanel->onClose = [safe, panel]
    {
        // Deferred: the panel is still inside its own button or key handler here.
        juce::MessageManager::callAsync ([safe, panel]
        {
            // A request from a panel already replaced or destroyed does nothing.
            if (safe != nullptr && panel != nullptr && safe->historyPanel.get() == panel.getComponent())
                safe->toggleHistory();
        });
    };

    content.addAndMakeVisible (*historyPanel);
    historyKey.setToggleState (true, juce::dontSendNotification);
    layoutContent();
}

void VelmTorvalEditor::toggleResetPanel()
{
    if (resetDock != nullptr)
    {
        // The dock's ticks are written before it is destroyed; the next opening reads them back
        // below.
        if (settings != nullptr)
            velm::torval::editor::storeSetting (*settings, "reset", velm::torval::ui::resetChoiceText (*resetDock));
        resetDock.reset();
        resetKey.setToggleState (false, juce::dontSendNotification);
        return;
    }

    resetDock = velm::torval::ui::makeResetDock();
    if (settings != nullptr)
        velm::torval::ui::applyResetChoice (*resetDock, velm::torval::editor::readSetting (*settings, "reset"));

    juce::Component::SafePointer<VelmTorvalEditor> safe (this);
    // The second value the dock passes is not used.
    resetDock->onApply = [safe] (const juce::StringArray& names, float)
    {
        if (safe != nullptr)
            safe->resetGroups (names);
    };
    juce::Component::SafePointer<velm::torval::ui::RandomDock> dock (resetDock.get());
    resetDock->onClose = [safe, dock]
    {
        juce::MessageManager::callAsync ([safe, dock]
        {
            if (safe != nullptr && dock != nullptr && safe->resetDock.get() == dock.getComponent())
                safe->toggleResetPanel();
        });
    };

    content.addAndMakeVisible (*resetDock);
    resetKey.setToggleState (true, juce::dontSendNotification);
    layoutContent();
    // Focus goes to the new dock as soon as it is shown.
    resetDock->grabKeyboardFocus();
}

void VelmTorvalEditor::showCredits()
{
    creditsPage.showOver (content);
}
