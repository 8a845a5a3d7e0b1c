/*
 * Tests for the module template table from getModuleTemplates, checked against a hard-coded list
 * of names and modules. The first test checks names, order, grouping and counts per module. The
 * second checks the parameter IDs each template sets. The last two use a fresh TorvalProcessor for
 * parameter ranges and defaults. The second test's "last of module" check only finds the Off
 * template if each module's templates form one block, which the first test checks.
 */
#include <gtest/gtest.h>

#include "ValueRangeCheck.h"
#include "presets/ModuleTemplates.h"
#include "processor/ModuleTables.h"

namespace
{
    // One expected table row: the module index the template belongs to and its exact menu name.
    struct ExpectedTemplate
    {
        int module;
        const char* name;
    };

    // The templates in menu order, grouped by module.
    const std::vector<ExpectedTemplate>& expectedTemplates()
    {
        using namespace velm::torval;
        // Built once on first call. It is compared with the real table by position, so its order
        // must match the table row for row.
        static const std::vector<ExpectedTemplate> rows {
            { Module::eq, "Flat" }, { Module::eq, "Rumble Cut 30 Hz" }, { Module::eq, "Sub Lift" },
            { Module::eq, "Warmth" }, { Module::eq, "De-Mud 300 Hz" }, { Module::eq, "Box Cut 500 Hz" },
            { Module::eq, "Nasal Cut 1 kHz" }, { Module::eq, "Vocal Presence" }, { Module::eq, "Harshness Tamer" },
            { Module::eq, "Air Lift" }, { Module::eq, "Smile Curve" }, { Module::eq, "Dark Tilt" },
            { Module::eq, "Bright Tilt" }, { Module::eq, "Worn Band" }, { Module::eq, "EQ Off" },
            { Module::glue, "Transparent 1.3:1" }, { Module::glue, "Gentle 1.5:1" }, { Module::glue, "Bus 2:1" },
            { Module::glue, "Punch 4:1" }, { Module::glue, "Fast 4:1" }, { Module::glue, "Slow Glue" },
            { Module::glue, "Pumping 6:1" }, { Module::glue, "Acoustic Ride" }, { Module::glue, "Heavy 8:1" },
            { Module::glue, "Glue Off" },
            { Module::multiband, "Gentle 3-Band" }, { Module::multiband, "Lock The Low End" },
            { Module::multiband, "Control The Mids" }, { Module::multiband, "De-Ess The Top" },
            { Module::multiband, "Smooth Highs" }, { Module::multiband, "Loud Gloss" },
            { Module::multiband, "Iron Density" }, { Module::multiband, "Dynamic Bright" },
            { Module::multiband, "Sub Control" }, { Module::multiband, "Slow Drift" },
            { Module::multiband, "Multiband Off" },
            { Module::stereo, "Natural" }, { Module::stereo, "Mono Bass 100 Hz" }, { Module::stereo, "Mono Bass 150 Hz" },
            { Module::stereo, "Night Safe" }, { Module::stereo, "Wide 120 %" }, { Module::stereo, "Wider 140 %" },
            { Module::stereo, "Huge 170 %" }, { Module::stereo, "Narrow 80 %" }, { Module::stereo, "Mono" },
            { Module::stereo, "Stereo Off" },
            { Module::saturate, "Touch" }, { Module::saturate, "Warm" }, { Module::saturate, "Tape" },
            { Module::saturate, "Console Drive" }, { Module::saturate, "Hot" }, { Module::saturate, "Crushed" },
            { Module::saturate, "Saturate Off" },
            { Module::limiter, "Transparent" }, { Module::limiter, "Streaming -14" }, { Module::limiter, "Apple -16" },
            { Module::limiter, "Loud -9" }, { Module::limiter, "Night -7" }, { Module::limiter, "Maximum -6" },
            { Module::limiter, "CD -0.3 dBTP" }, { Module::limiter, "Safe -2 dBTP" },
            { Module::limiter, "Broadcast -23" }, { Module::limiter, "Fast Release" },
            { Module::limiter, "Slow Release" }, { Module::limiter, "Limiter Off" },
        };
        return rows;
    }

    // Linear search returning the first template with this exact name, or nullptr when none
    // matches.
    const ModuleTemplate* findTemplate (const juce::String& name)
    {
        for (const auto& t : getModuleTemplates())
            if (t.name == name)
                return &t;
        return nullptr;
    }
}

TEST (ModuleTemplateTable, TemplatesComeGroupedByModuleInMenuOrder)
{
    const auto& table = getModuleTemplates();
    const auto& expected = expectedTemplates();
    // Both sizes are asserted, which stops the test before the loop could index past the end of
    // either list.
    ASSERT_EQ (table.size(), 65u);
    ASSERT_EQ (expected.size(), 65u);

    // Zero-initialised tally of templates per module index.
    int counts[velm::torval::numModules] {};
    for (size_t i = 0; i < table.size(); ++i)
    {
        // The message shows the 1-based position, so a mismatch at index 0 reads "id 1".
        EXPECT_EQ (table[i].name, juce::String (expected[i].name)) << "id " << i + 1;
        EXPECT_EQ (table[i].module, expected[i].module) << table[i].name;
        if (i > 0)
        {
            // Module indices must never decrease. For example, an eq row after a glue row fails
            // here, so each module's templates stay in one block.
            EXPECT_GE (table[i].module, table[i - 1].module) << table[i].name;
        }
        // The bounds guard keeps a bad module index from writing outside counts. Such a row still
        // fails the check above.
        if (table[i].module >= 0 && table[i].module < velm::torval::numModules)
            ++counts[table[i].module];
    }

    // Counts in module-index order: 15 + 10 + 11 + 10 + 7 + 12 = 65, matching the size asserted
    // above.
    const int expectedCounts[] = { 15, 10, 11, 10, 7, 12 };
    for (int m = 0; m < velm::torval::numModules; ++m)
        EXPECT_EQ (counts[m], expectedCounts[m]) << moduleNames[m];
}

// A setting template holds the power at 1 and then every other ID of its module once, in list order;
// the last template of each module holds only the power at 0.
TEST (ModuleTemplateTable, SettingTemplatesCoverTheirModuleAndOffTemplatesHoldOnlyThePower)
{
    const auto& table = getModuleTemplates();
    for (size_t i = 0; i < table.size(); ++i)
    {
        const auto& t = table[i];
        SCOPED_TRACE (t.name.toStdString());
        // Asserted first because moduleParamIds is indexed by the module number.
        ASSERT_TRUE (t.module >= 0 && t.module < velm::torval::numModules);
        const auto& ids = moduleParamIds (t.module);

        // A template is last of its module when it ends the table or the next row has another
        // module. For example, "EQ Off" is followed by a glue row.
        const bool lastOfModule = i + 1 == table.size() || table[i + 1].module != t.module;
        if (lastOfModule)
        {
            // Asserting the size first makes values[0] safe to read below.
            ASSERT_EQ (t.values.size(), 1u);
            EXPECT_EQ (t.values[0].id, ids[0]);
            EXPECT_EQ (t.values[0].value, 0.0f);
            EXPECT_TRUE (t.name.endsWith (" Off"));
            continue;
        }

        // A matching size lets the loop below index values by every position in ids.
        ASSERT_EQ (t.values.size(), (size_t) ids.size());
        EXPECT_EQ (t.values[0].value, 1.0f);
        for (int k = 0; k < ids.size(); ++k)
            EXPECT_EQ (t.values[(size_t) k].id, ids[k]);
    }
}

TEST (ModuleTemplateTable, EveryValueLiesInItsRangeAndOnItsGrid)
{
    // Supplies the parameter ranges that isLegalValue checks each entry against.
    TorvalProcessor processor;
    for (const auto& t : getModuleTemplates())
        for (const auto& entry : t.values)
            EXPECT_TRUE (isLegalValue (processor, entry)) << t.name;
}

// "Flat" and "Natural" are the neutral settings: exactly the parameters' defaults.
TEST (ModuleTemplateTable, NeutralTemplatesHoldTheParameterDefaults)
{
    TorvalProcessor processor;
    for (const auto* name : { "Flat", "Natural" })
    {
        const auto* t = findTemplate (name);
        ASSERT_NE (t, nullptr) << name;
        for (const auto& entry : t->values)
        {
            // Template IDs must name real parameters, or the assert stops that template.
            auto* param = processor.apvts.getParameter (entry.id);
            ASSERT_NE (param, nullptr) << entry.id;
            // convertFrom0to1 turns the normalised default into a real value. The 1e-5 tolerance
            // absorbs float rounding in that conversion.
            EXPECT_NEAR (entry.value, param->convertFrom0to1 (param->getDefaultValue()), 1.0e-5f)
                << name << " " << entry.id;
        }
    }
}
