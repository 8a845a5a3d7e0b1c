#include "editor/VelmTorvalEditor.h"

#include "processor/ModuleTables.h"
#include "processor/TorvalProcessor.h"
#include "ui/UndoNames.h"

void VelmTorvalEditor::resetGroups (const juce::StringArray& names)
{
    std::vector<const ResetGroup*> chosen;
    juce::StringArray chosenNames;
    for (const auto& row : resetGroupTable())
    {
        if (names.contains (row.name, false))
        {
            chosen.push_back (&row);
            chosenNames.add (row.name);
        }
    }
    if (chosen.empty())
        return;

    for (auto& s : processor.suggestions)
        s.auditioning = false;

    const auto label = "RESET  " + chosenNames.joinIntoString (" ");

    // Values still waiting for the parameter state's timer belong to the step before this one.
    flushParameterState();
    processor.undoManager.beginNewTransaction (label);

    for (const auto* row : chosen)
    {
        for (const auto& id : row->paramIds)
        {
            auto* param = processor.apvts.getParameter (id);
            if (param == nullptr)
                continue;
            param->beginChangeGesture();
            param->setValueNotifyingHost (param->convertTo0to1 (param->convertFrom0to1 (param->getDefaultValue())));
            param->endChangeGesture();
        }
    }

    // Record the reset into its own step now, before anything else can open the next one.
    flushParameterState();
    processor.statusMessage = label;
    processor.undoManager.setCurrentTransactionName (velm::torval::ui::makeTransactionName (label));

    if (resetDock != nullptr)
    {
        resetDock->message = label + "  (UNDO takes it back)";
        resetDock->repaint();
    }
}
