#pragma once

#include <juce_core/juce_core.h>

namespace velm::torval::ui
{
    // Separates an undo step's label from the time it was named.
    constexpr juce::juce_wchar stepTimeSeparator = 0x1f;

    // label + U+001F + milliseconds since 1970 (UTC).
    juce::String makeTransactionName (const juce::String& label);

    // The label part of a step name; "CHANGE" when that part is empty.
    juce::String transactionLabel (const juce::String& stepName);
}
