#pragma once

#include <gtest/gtest.h>
#include "processor/TorvalProcessor.h"

// A stored value must lie in its parameter's range and on its grid: passing it through the
// parameter's own normalised mapping, which snaps and clamps as applying a preset does, must give it
// back up to float noise.
inline testing::AssertionResult isLegalValue (TorvalProcessor& processor, const ParamValue& entry)
{
    auto* param = processor.apvts.getParameter (entry.id);
    if (param == nullptr)
        return testing::AssertionFailure() << "unknown parameter " << entry.id;

    const auto& range = param->getNormalisableRange();
    if (entry.value < range.start || entry.value > range.end)
        return testing::AssertionFailure() << entry.id << " " << entry.value << " outside "
                                           << range.start << " .. " << range.end;

    const auto snapped = param->convertFrom0to1 (param->convertTo0to1 (entry.value));
    const auto tolerance = 1.0e-5f * std::max (1.0f, std::abs (entry.value));
    if (std::abs (snapped - entry.value) > tolerance)
        return testing::AssertionFailure() << entry.id << " " << entry.value << " is off its grid (snaps to "
                                           << snapped << ")";

    return testing::AssertionSuccess();
}
