/*
 * Checks that helpText gives each ID from ParamHelpers::parameterIds a non-empty line that no
 * other parameter shares, and that there are 43 such IDs. It pins two full texts and one prefix.
 * It also checks that lookup is exact: an empty string, a wrong case, a trailing space or a
 * property name that is not a parameter gets empty text.
 */
#include <gtest/gtest.h>

#include "processor/ParamHelpers.h"
#include "ui/HelpTexts.h"

using velm::torval::ui::helpText;

TEST (HelpTexts, EveryParameterHasItsOwnLineAndNothingElseHasOne)
{
    juce::StringArray seen;
    for (const auto* id : ParamHelpers::parameterIds())
    {
        const auto text = helpText (id);
        EXPECT_TRUE (text.isNotEmpty()) << id;
        EXPECT_FALSE (seen.contains (text)) << id << " repeats another parameter's text";
        seen.add (text);
    }
    // seen gains one entry per ID, so its size is the parameter count.
    EXPECT_EQ (seen.size(), 43);

    EXPECT_EQ (helpText ("bypass"),
               "BYPASS: hear the mix without TORVAL, lined up in time (delay-compensated). Press again: back.");
    EXPECT_EQ (helpText ("levelMatch"),
               "LEVEL MATCH: A / B and BYPASS at the same loudness, so you judge the sound, not the volume.");
    EXPECT_TRUE (helpText ("midQ").startsWith ("Q: how wide the MID band is"));

    for (const auto* notAnId : { "", "BYPASS", "eqon", "eqOn ", "velmParam" })
        EXPECT_TRUE (helpText (notAnId).isEmpty()) << notAnId;
}
