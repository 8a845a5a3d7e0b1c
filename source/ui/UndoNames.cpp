/*
 * Builds undo step names as label, separator and current time, and splits the label back out for
 * display.
 */
#include "UndoNames.h"

namespace velm::torval::ui
{
    juce::String makeTransactionName (const juce::String& label)
    {
        return label + juce::String::charToString (stepTimeSeparator) + juce::String (juce::Time::currentTimeMillis());
    }

    juce::String transactionLabel (const juce::String& stepName)
    {
        // Without a separator the whole name is the label.
        const auto label = stepName.upToFirstOccurrenceOf (juce::String::charToString (stepTimeSeparator), false, false);
        return label.isEmpty() ? juce::String ("CHANGE") : label;
    }
}
