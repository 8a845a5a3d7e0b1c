/*
 * Checks the static module tables against a fixed reference: the Module enum numbers, each
 * module's name and parameter id list, the reset-group table and the genre name lookup.
 * expectedModules holds the reference rows in module order. The first test walks those rows and
 * records each id's owning module in a map, so an id listed under two modules fails. The second
 * test counts ids across all reset groups and compares the result with ParamHelpers' full
 * parameter list, so every parameter must appear in exactly one group.
 */
#include <gtest/gtest.h>

#include "processor/ModuleTables.h"
#include "processor/ParamHelpers.h"

#include <limits>
#include <map>

namespace
{
    // Rows are indexed by module number, so their order must match the Module enum. The
    // function-local static builds the table once and returns the same object on every call.
    const std::vector<std::pair<const char*, juce::StringArray>>& expectedModules()
    {
        static const std::vector<std::pair<const char*, juce::StringArray>> modules {
            { "EQ", { "eqOn", "lowCut", "lowFreq", "lowGain", "midFreq", "midGain", "midQ", "highFreq", "highGain" } },
            { "GLUE", { "compOn", "compThresh", "compRatio", "compAttack", "compRelease", "compMakeup" } },
            { "MULTIBAND", { "mbOn", "xoLow", "xoHigh", "mbLowThresh", "mbLowRatio", "mbLowGain", "mbMidThresh",
                             "mbMidRatio", "mbMidGain", "mbHighThresh", "mbHighRatio", "mbHighGain", "mbAttack",
                             "mbRelease" } },
            { "STEREO", { "stereoOn", "width", "bassMono" } },
            { "SATURATE", { "satOn", "satDrive", "satMix" } },
            { "LIMITER", { "limOn", "limGain", "limCeiling", "limRelease", "targetLufs" } },
        };
        return modules;
    }
}

TEST (ModuleTables, ModulesHaveTheirNamesAndParameterLists)
{
    using namespace velm::torval;
    // The numeric values matter because the tests index moduleNames, moduleParamIds and the reset
    // rows directly with these numbers.
    EXPECT_EQ (Module::eq, 0);
    EXPECT_EQ (Module::glue, 1);
    EXPECT_EQ (Module::multiband, 2);
    EXPECT_EQ (Module::stereo, 3);
    EXPECT_EQ (Module::saturate, 4);
    EXPECT_EQ (Module::limiter, 5);

    // Maps each parameter id to the first module that claims it. emplace returns false for an id
    // that is already present, and that is how the duplicate is caught.
    std::map<juce::String, int> owners;
    for (int m = 0; m < numModules; ++m)
    {
        EXPECT_STREQ (moduleNames[m], expectedModules()[(size_t) m].first);
        EXPECT_EQ (moduleParamIds (m), expectedModules()[(size_t) m].second) << moduleNames[m];
        for (const auto& id : moduleParamIds (m))
        {
            // A negative index would mean the module lists an id that the parameter layout does
            // not have.
            EXPECT_GE (ParamHelpers::indexOf (id), 0) << id;
            EXPECT_TRUE (owners.emplace (id, m).second) << id << " in two modules";
        }
    }

    // Every parameter but the input gain and the two monitoring switches belongs to exactly one module.
    EXPECT_EQ (owners.size(), 40u);
    // These three ids must stay outside every module, so the 40 owned ids plus these 3 make up the
    // 43 parameters.
    for (const auto* loose : { "inputGain", "bypass", "levelMatch" })
        EXPECT_EQ (owners.count (loose), 0u) << loose;
}

TEST (ModuleTables, ResetGroupsCoverEveryParameterOnce)
{
    // The expected order is INPUT first, then the six modules in enum order, then TARGET and
    // MONITOR.
    const auto& groups = resetGroupTable();
    const std::vector<const char*> names { "INPUT", "EQ", "GLUE", "MULTIBAND", "STEREO", "SATURATE",
                                           "LIMITER", "TARGET", "MONITOR" };
    // ASSERT rather than EXPECT, because the loop below indexes names[i] for every group and must
    // not run past the end of names.
    ASSERT_EQ (groups.size(), names.size());

    std::map<juce::String, int> counts;
    for (size_t i = 0; i < groups.size(); ++i)
    {
        EXPECT_STREQ (groups[i].name, names[i]);
        // Each description must open with its group name and a colon, for example "EQ: ...".
        EXPECT_TRUE (juce::String (groups[i].description).startsWith (juce::String (names[i]) + ": "))
            << groups[i].description;
        for (const auto& id : groups[i].paramIds)
            ++counts[id];
    }

    // Matching the map size to the parameter count, together with every count being 1, proves the
    // groups partition the parameters: none is missing and none is repeated.
    EXPECT_EQ (counts.size(), (size_t) ParamHelpers::numParameters);
    for (const auto* id : ParamHelpers::parameterIds())
        EXPECT_EQ (counts[id], 1) << id;

    // The module rows reset their module's list; the limiter row leaves the loudness target to its own row.
    for (int m = 0; m < velm::torval::numModules; ++m)
    {
        // Module m sits one row down because row 0 is INPUT. For example, LIMITER (5) is row 6,
        // and TARGET and MONITOR follow at rows 7 and 8.
        const auto& row = groups[(size_t) m + 1];
        ASSERT_STREQ (row.name, moduleNames[m]);
        auto expected = moduleParamIds (m);
        // The limiter's module list includes targetLufs, but its reset row does not, so the id is
        // removed from the expected list before comparing.
        if (m == velm::torval::Module::limiter)
            expected.removeString ("targetLufs");
        EXPECT_EQ (row.paramIds, expected) << row.name;
    }
    EXPECT_EQ (groups[0].paramIds, juce::StringArray ("inputGain"));
    EXPECT_EQ (groups[7].paramIds, juce::StringArray ("targetLufs"));
    EXPECT_EQ (groups[8].paramIds, juce::StringArray ("bypass", "levelMatch"));
}

TEST (ModuleTables, GenreNameGivesTheNameOrEmptyOutsideTheTable)
{
    // Indices 0 to 5 give the six names. Every other index gives an empty string, including the
    // int extremes, which probe the bounds check at both ends.
    const std::vector<std::pair<int, juce::String>> cases {
        { 0, "Flat" }, { 1, "Weight" }, { 2, "Lustre" }, { 3, "Iron" }, { 4, "Hall" }, { 5, "Drift" },
        { -1, "" }, { 6, "" }, { std::numeric_limits<int>::min(), "" }, { std::numeric_limits<int>::max(), "" },
    };
    for (const auto& [index, name] : cases)
        EXPECT_EQ (genreName (index), name) << index;
}
