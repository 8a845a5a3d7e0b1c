/*
 * Holds the factory module templates as one table: each row is a name, a module index and the
 * parameter values that a builder from FactoryPresetBuilders produced. A row's position in the
 * table is its menu id minus one, and TemplatesChip shows only the rows whose module matches its
 * own. Applying a row goes through TorvalProcessor::applyModuleValues. getModuleTemplates builds
 * the table on its first call and after that only hands out a reference to it.
 */
#include "ModuleTemplates.h"
#include "FactoryPresetBuilders.h"
#include "processor/ModuleTables.h"

namespace
{
    // Moves the builder's vector into the new row, so each call adds exactly one row at the end of
    // the table. Row order is what the menu ids depend on.
    void addTemplate (std::vector<ModuleTemplate>& table, const char* name, int module, std::vector<ParamValue>&& values)
    {
        table.push_back ({ name, module, std::move (values) });
    }

    std::vector<ModuleTemplate> makeModuleTemplates()
    {
        using namespace velm::torval;

        // Rows are appended group by group, in the order of the modules. Each row's menu id is its
        // overall index plus one, not its index within its group. Inserting a row anywhere
        // therefore moves the id of every row after it.
        std::vector<ModuleTemplate> t;
        // There are 65 rows in all (15 + 10 + 11 + 10 + 7 + 12), so the reserve covers the whole
        // table. Adding rows past 65 costs only a reallocation.
        t.reserve (65);

        // This is table index 0 and menu id 1. The Module::eq rows run from index 0 to 14, ids 1
        // to 15. "Flat" and "Rumble Cut 30 Hz" differ only in their first argument, 20 against 30.
        addTemplate (t, "Flat",               Module::eq, eqValues (20, 100, 0, 1000, 0, 0.7, 10000, 0));
        addTemplate (t, "Rumble Cut 30 Hz",   Module::eq, eqValues (30, 100, 0, 1000, 0, 0.7, 10000, 0));
        addTemplate (t, "Sub Lift",           Module::eq, eqValues (22, 55, 2, 1000, 0, 0.7, 10000, 0));
        addTemplate (t, "Warmth",             Module::eq, eqValues (25, 150, 1.5, 1000, 0, 0.7, 9000, -0.5));
        addTemplate (t, "De-Mud 300 Hz",      Module::eq, eqValues (25, 100, 0, 300, -2, 1.2, 10000, 0));
        addTemplate (t, "Box Cut 500 Hz",     Module::eq, eqValues (25, 100, 0, 500, -1.5, 1.4, 10000, 0));
        addTemplate (t, "Nasal Cut 1 kHz",    Module::eq, eqValues (25, 100, 0, 1000, -1.5, 1.6, 10000, 0));
        addTemplate (t, "Vocal Presence",     Module::eq, eqValues (25, 100, 0, 2500, 1.5, 0.9, 10000, 0.5));
        addTemplate (t, "Harshness Tamer",    Module::eq, eqValues (25, 100, 0, 3500, -2, 2, 10000, 0));
        addTemplate (t, "Air Lift",           Module::eq, eqValues (25, 100, 0, 1000, 0, 0.7, 13000, 2.5));
        addTemplate (t, "Smile Curve",        Module::eq, eqValues (28, 80, 2, 800, -1, 0.6, 11000, 2));
        addTemplate (t, "Dark Tilt",          Module::eq, eqValues (25, 150, 1, 1000, 0, 0.7, 7000, -2.5));
        addTemplate (t, "Bright Tilt",        Module::eq, eqValues (30, 150, -1, 1000, 0, 0.7, 9000, 2));
        addTemplate (t, "Worn Band",          Module::eq, eqValues (120, 200, -1, 1200, 1.5, 0.6, 6000, -5));
        // offValues receives only the module's power id, so this row holds that single value at 0
        // rather than a full builder set. Every group ends with a row like this one.
        addTemplate (t, "EQ Off",             Module::eq, offValues ({ "eqOn" }));

        // The Module::glue rows are indices 15 to 24, menu ids 16 to 25. Each glueValues call
        // takes five numbers, passed in the same order in every row.
        addTemplate (t, "Transparent 1.3:1",  Module::glue, glueValues (-20, 1.3, 40, 300, 0.3));
        addTemplate (t, "Gentle 1.5:1",       Module::glue, glueValues (-20, 1.5, 30, 200, 0.5));
        addTemplate (t, "Bus 2:1",            Module::glue, glueValues (-18, 2, 30, 150, 1));
        addTemplate (t, "Punch 4:1",          Module::glue, glueValues (-18, 4, 30, 80, 2));
        addTemplate (t, "Fast 4:1",           Module::glue, glueValues (-20, 4, 3, 100, 2));
        addTemplate (t, "Slow Glue",          Module::glue, glueValues (-20, 2, 30, 600, 1));
        addTemplate (t, "Pumping 6:1",        Module::glue, glueValues (-26, 6, 5, 50, 4));
        addTemplate (t, "Acoustic Ride",      Module::glue, glueValues (-26, 1.5, 60, 400, 0.5));
        addTemplate (t, "Heavy 8:1",          Module::glue, glueValues (-24, 8, 10, 120, 4));
        // The glue module's power id here is "compOn", not a name built from the module's own
        // name. offValues must be given the exact id the module uses.
        addTemplate (t, "Glue Off",           Module::glue, offValues ({ "compOn" }));

        // The Module::multiband rows are indices 25 to 35, ids 26 to 36. Each call passes two
        // numbers, three braced lists of three numbers each, and then two more numbers.
        addTemplate (t, "Gentle 3-Band",      Module::multiband, multibandValues (150, 4000, { -22, 1.6, 0 }, { -22, 1.5, 0 }, { -24, 1.6, 0 }, 25, 180));
        addTemplate (t, "Lock The Low End",   Module::multiband, multibandValues (120, 4000, { -20, 4, 0.3 }, { -24, 1.4, 0 }, { -24, 1.4, 0 }, 10, 100));
        addTemplate (t, "Control The Mids",   Module::multiband, multibandValues (200, 3500, { -24, 1.4, 0 }, { -22, 2.5, 0 }, { -24, 1.4, 0 }, 15, 120));
        addTemplate (t, "De-Ess The Top",     Module::multiband, multibandValues (150, 5000, { -24, 1.2, 0 }, { -24, 1.2, 0 }, { -28, 4, -0.5 }, 3, 60));
        addTemplate (t, "Smooth Highs",       Module::multiband, multibandValues (150, 4500, { -24, 1.2, 0 }, { -24, 1.4, 0 }, { -26, 2.5, 0 }, 10, 150));
        addTemplate (t, "Loud Gloss",         Module::multiband, multibandValues (150, 5000, { -18, 3, 0.5 }, { -20, 2, 0 }, { -22, 2, 1 }, 10, 90));
        addTemplate (t, "Iron Density",       Module::multiband, multibandValues (200, 3500, { -20, 2.5, 0 }, { -21, 2.2, 0.5 }, { -24, 3, -0.3 }, 15, 120));
        addTemplate (t, "Dynamic Bright",     Module::multiband, multibandValues (150, 6000, { -24, 1.4, 0 }, { -24, 1.4, 0 }, { -24, 2, 1.5 }, 10, 100));
        addTemplate (t, "Sub Control",        Module::multiband, multibandValues (100, 4000, { -16, 4, 0.8 }, { -20, 2, 0 }, { -22, 2, 0.3 }, 8, 80));
        addTemplate (t, "Slow Drift",         Module::multiband, multibandValues (150, 5000, { -24, 1.4, 0 }, { -25, 1.3, 0 }, { -27, 1.5, 0.3 }, 50, 500));
        addTemplate (t, "Multiband Off",      Module::multiband, offValues ({ "mbOn" }));

        // The Module::stereo rows are indices 36 to 45, ids 37 to 46. "Natural" and "Mono" differ
        // from the others in that their second argument is 0.
        addTemplate (t, "Natural",            Module::stereo, stereoValues (100, 0));
        addTemplate (t, "Mono Bass 100 Hz",   Module::stereo, stereoValues (100, 100));
        addTemplate (t, "Mono Bass 150 Hz",   Module::stereo, stereoValues (100, 150));
        addTemplate (t, "Night Safe",         Module::stereo, stereoValues (105, 220));
        addTemplate (t, "Wide 120 %",         Module::stereo, stereoValues (120, 120));
        addTemplate (t, "Wider 140 %",        Module::stereo, stereoValues (140, 130));
        addTemplate (t, "Huge 170 %",         Module::stereo, stereoValues (170, 150));
        addTemplate (t, "Narrow 80 %",        Module::stereo, stereoValues (80, 100));
        addTemplate (t, "Mono",               Module::stereo, stereoValues (0, 0));
        addTemplate (t, "Stereo Off",         Module::stereo, offValues ({ "stereoOn" }));

        // The Module::saturate rows are indices 46 to 52, ids 47 to 53. This is the shortest
        // group, with six builder rows plus its Off row.
        addTemplate (t, "Touch",              Module::saturate, saturateValues (1.5, 30));
        addTemplate (t, "Warm",               Module::saturate, saturateValues (4, 50));
        addTemplate (t, "Tape",               Module::saturate, saturateValues (6, 65));
        addTemplate (t, "Console Drive",      Module::saturate, saturateValues (3, 100));
        addTemplate (t, "Hot",                Module::saturate, saturateValues (9, 70));
        addTemplate (t, "Crushed",            Module::saturate, saturateValues (14, 90));
        addTemplate (t, "Saturate Off",       Module::saturate, offValues ({ "satOn" }));

        // The Module::limiter rows are indices 53 to 64, ids 54 to 65. That makes "Limiter Off"
        // the last row, so it holds the highest factory id, 65. Every factory id must stay below
        // the first user file id, 10000.
        addTemplate (t, "Transparent",        Module::limiter, limiterValues (2, -1, 200, -14));
        addTemplate (t, "Streaming -14",      Module::limiter, limiterValues (4, -1, 120, -14));
        addTemplate (t, "Apple -16",          Module::limiter, limiterValues (2.5, -1, 150, -16));
        addTemplate (t, "Loud -9",            Module::limiter, limiterValues (7, -1, 80, -9));
        addTemplate (t, "Night -7",           Module::limiter, limiterValues (9.5, -1, 50, -7));
        addTemplate (t, "Maximum -6",         Module::limiter, limiterValues (11, -1, 40, -6));
        addTemplate (t, "CD -0.3 dBTP",       Module::limiter, limiterValues (6, -0.3, 90, -9));
        addTemplate (t, "Safe -2 dBTP",       Module::limiter, limiterValues (3, -2, 120, -14));
        addTemplate (t, "Broadcast -23",      Module::limiter, limiterValues (0, -1, 200, -23));
        addTemplate (t, "Fast Release",       Module::limiter, limiterValues (5, -1, 25, -11));
        addTemplate (t, "Slow Release",       Module::limiter, limiterValues (4, -1, 350, -12));
        addTemplate (t, "Limiter Off",        Module::limiter, offValues ({ "limOn" }));

        return t;
    }
}

// A C++ function-local static is initialised once even when several threads call at the same time.
// The returned reference stays valid until the program ends.
const std::vector<ModuleTemplate>& getModuleTemplates()
{
    static const std::vector<ModuleTemplate> table = makeModuleTemplates();
    return table;
}
