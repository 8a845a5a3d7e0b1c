/*
 * Fills the shared preset table with eight categories of factory rows: ambient, vintage, club,
 * group-bus, single-fix, utility and a character set. Each PresetCategory is built over the same
 * table with a label. Each call passes it a preset name, a small integer (0 to 5 here) and a brace
 * list of value groups from the eqValues, glueValues, multibandValues, saturateValues,
 * stereoValues, limiterValues and offValues helpers. A module a row does not use is named in an
 * offValues group, such as "mbOn". A few of these groups are built once at the top and reused by
 * later categories.
 */
#include "FactoryPresetRows.h"

// Each row: EQ, GLUE, MULTIBAND, SATURATE, STEREO, LIMITER, in that order, except the single-module
// utility rows, which switch the other five off first and keep their one module last.
void addDriftToKindredPresets (std::vector<FactoryPreset>& table)
{
    // Shared by rows in DRIFT, BUS & STEMS and TONE & REPAIR, where it stands in the MULTIBAND
    // slot. It names only "mbOn", so each such row still carries its own EQ, GLUE, SATURATE,
    // STEREO and LIMITER groups around it.
    const auto mbOff = offValues ({ "mbOn" });
    // Used only by TONE & REPAIR rows, always in the SATURATE slot, next to a glueValues group and
    // before stereoValues.
    const auto satOff = offValues ({ "satOn" });

    // Ambient and cinematic: slow, gentle dynamics, wide image, open top.
    const PresetCategory drift { table, "DRIFT" };
    // Every DRIFT row except Meditation Soft fills all six groups. The integer after the name is 5
    // in all but Trailer Impact, which passes 3.
    drift ("Drone Bed", 5, { eqValues (18, 120, 0.5, 400, -0.5, 0.7, 14000, 1.5), glueValues (-28, 1.4, 80, 600, 0.3),
                             multibandValues (150, 5000, { -26, 1.4, 0 }, { -26, 1.3, 0 }, { -28, 1.4, 0 }, 50, 500),
                             saturateValues (2, 40), stereoValues (145, 80), limiterValues (2.5, -1, 300, -15) });
    // Score Wide's multibandValues call matches Quillon Wash's in KINDRED SET number for number.
    // Each row spells out its own literal numbers, so editing one leaves the other unchanged.
    drift ("Score Wide", 5, { eqValues (20, 100, 0.5, 400, -0.5, 0.7, 13000, 1.5), glueValues (-26, 1.5, 60, 400, 0.5),
                              multibandValues (150, 5000, { -24, 1.5, 0 }, { -24, 1.4, 0 }, { -26, 1.5, 0.3 }, 40, 400),
                              saturateValues (1.5, 35), stereoValues (140, 100), limiterValues (3, -1, 250, -14) });
    // Trailer Impact sits apart from its category. Its first limiterValues argument is 9, against
    // 1.5 to 6 in the other DRIFT rows. Its multiband trailing pair (8, 90) is close to the
    // AFTERHOURS rows, while the rest of DRIFT uses 25 to 50 and 250 to 500.
    drift ("Trailer Impact", 3, { eqValues (28, 60, 2.5, 2500, 1, 0.9, 11000, 2), glueValues (-15, 3, 15, 100, 1.5),
                                  multibandValues (120, 4500, { -16, 3.5, 0.8 }, { -19, 2.5, 0.3 }, { -22, 2.5, 0.5 }, 8, 90),
                                  saturateValues (6, 60), stereoValues (125, 120), limiterValues (9, -1, 60, -7.5) });
    drift ("Low Lounge", 5, { eqValues (22, 110, 1.5, 350, -1, 0.8, 10000, 0.5), glueValues (-22, 1.8, 40, 300, 0.8),
                              multibandValues (150, 5000, { -22, 2, 0.3 }, { -23, 1.6, 0 }, { -25, 1.8, 0 }, 30, 300),
                              saturateValues (3, 50), stereoValues (125, 110), limiterValues (5, -1, 150, -11.5) });
    // Fog Bank and Meditation Soft are the two DRIFT rows whose last eqValues argument is negative
    // (-1 and -0.5). Every other row in the category ends its EQ group with a positive value.
    drift ("Fog Bank", 5, { eqValues (25, 130, 1, 2500, -1, 0.7, 9000, -1), glueValues (-22, 1.8, 50, 400, 0.8),
                            multibandValues (150, 4500, { -22, 1.8, 0 }, { -22, 1.6, 0 }, { -25, 1.8, -0.3 }, 40, 400),
                            saturateValues (3.5, 55), stereoValues (145, 110), limiterValues (6, -1, 200, -10) });
    // mbOff fills the MULTIBAND slot, so the row still lists its groups in the category's order.
    // Its first limiterValues argument (1.5) is the smallest in DRIFT.
    drift ("Meditation Soft", 5, { eqValues (20, 120, 0.5, 2500, -0.5, 0.7, 12000, -0.5), glueValues (-28, 1.3, 80, 600, 0.3),
                                   mbOff, saturateValues (1, 30), stereoValues (130, 80), limiterValues (1.5, -1, 350, -17) });
    drift ("Game Menu Loop", 5, { eqValues (25, 100, 1, 400, -0.5, 0.8, 12000, 1.5), glueValues (-22, 1.8, 30, 250, 0.8),
                                  multibandValues (150, 5000, { -22, 2, 0 }, { -22, 1.6, 0 }, { -24, 1.8, 0.3 }, 25, 250),
                                  saturateValues (2.5, 45), stereoValues (130, 120), limiterValues (4.5, -1, 150, -12) });
    // Space Station's second multiband number (5500) is the only DRIFT value above 5000. Its
    // limiterValues (3.5, -1, 220, -13) are the same as Quillon Wash's.
    drift ("Space Station", 5, { eqValues (22, 100, 0.5, 600, -0.5, 0.7, 14000, 2), glueValues (-24, 1.6, 50, 400, 0.5),
                                 multibandValues (150, 5500, { -24, 1.6, 0 }, { -24, 1.4, 0 }, { -26, 1.6, 0.3 }, 40, 400),
                                 saturateValues (2, 40), stereoValues (150, 100), limiterValues (3.5, -1, 220, -13) });

    // Vintage colours: rolled-off extremes, more saturation, narrower or mono images.
    const PresetCategory patina { table, "PATINA" };
    // PATINA's first saturateValues arguments run 3 to 9, against 1 to 6 in DRIFT. Cassette Warmth
    // and Worn VHS pass the same limiterValues and differ in their multiband call only in its last
    // number: 200 here, 220 there.
    patina ("Cassette Warmth", 5, { eqValues (35, 150, 1.5, 1000, 0, 0.7, 8000, -2.5), glueValues (-20, 2, 30, 200, 1),
                                    multibandValues (150, 4000, { -22, 2, 0 }, { -22, 1.6, 0 }, { -24, 2, -0.5 }, 25, 200),
                                    saturateValues (7, 70), stereoValues (95, 120), limiterValues (4, -1, 150, -12) });
    // Vinyl Cut's multiband trailing pair (5, 80) is the smallest in PATINA. The middle value of
    // its third triple (3) ties with AM Radio's for the category's largest.
    patina ("Vinyl Cut", 4, { eqValues (30, 100, 0.5, 800, 0, 0.7, 12000, 0.5), glueValues (-22, 1.6, 30, 250, 0.5),
                              multibandValues (150, 5000, { -22, 1.3, 0 }, { -23, 1.5, 0 }, { -26, 3, -0.5 }, 5, 80),
                              saturateValues (3, 45), stereoValues (100, 150), limiterValues (3, -1, 180, -13) });
    // AM Radio and Sixties Mono pass stereoValues (0, 0), the same pair Mono Check uses in
    // UTILITY. AM Radio's integer is 0, while the rest of PATINA uses 1 to 5.
    patina ("AM Radio", 0, { eqValues (150, 300, -3, 1500, 4, 0.8, 4000, -8), glueValues (-20, 4, 10, 100, 2),
                             multibandValues (300, 3500, { -22, 3, 0 }, { -20, 2.5, 0 }, { -24, 3, 0 }, 10, 100),
                             saturateValues (9, 80), stereoValues (0, 0), limiterValues (5, -1, 100, -12) });
    patina ("Sixties Mono", 3, { eqValues (40, 150, -1, 1500, 1.5, 0.7, 7000, -3), glueValues (-18, 2.5, 20, 150, 1),
                                 multibandValues (200, 3500, { -20, 2, 0 }, { -21, 1.8, 0.3 }, { -24, 2.5, -0.5 }, 15, 150),
                                 saturateValues (6, 65), stereoValues (0, 0), limiterValues (5, -1, 120, -11) });
    patina ("Seventies Velvet", 4, { eqValues (25, 150, 1.5, 800, 0, 0.7, 9000, -1), glueValues (-20, 2, 30, 250, 0.8),
                                     multibandValues (150, 4500, { -22, 1.8, 0.3 }, { -22, 1.6, 0 }, { -25, 2, -0.3 }, 25, 200),
                                     saturateValues (4, 55), stereoValues (105, 100), limiterValues (5, -1, 150, -11) });
    // Eighties Gloss has the one positive last value in a PATINA third multiband triple (1); the
    // others run from -0.5 to 0. Its last eqValues argument (2.5) is also the category's highest.
    patina ("Eighties Gloss", 2, { eqValues (30, 100, 1, 2500, 0.8, 0.8, 12000, 2.5), glueValues (-18, 2.5, 15, 120, 1),
                                   multibandValues (150, 5000, { -20, 2.5, 0.3 }, { -21, 2, 0 }, { -23, 2, 1 }, 12, 110),
                                   saturateValues (3.5, 45), stereoValues (130, 110), limiterValues (6.5, -1, 80, -9) });
    patina ("Nineties Dust", 1, { eqValues (30, 90, 1.5, 400, -0.5, 0.8, 8500, -1), glueValues (-18, 2.5, 25, 150, 1),
                                  multibandValues (120, 4000, { -20, 3, 0.3 }, { -22, 2, 0 }, { -24, 2.5, -0.3 }, 15, 130),
                                  saturateValues (5.5, 60), stereoValues (108, 140), limiterValues (6, -1, 90, -9.5) });
    patina ("Worn VHS", 5, { eqValues (45, 160, 1, 1200, 0.5, 0.7, 6500, -4), glueValues (-20, 2, 30, 220, 1),
                             multibandValues (150, 4000, { -22, 2, 0 }, { -22, 1.6, 0 }, { -24, 2, -0.5 }, 25, 220),
                             saturateValues (7, 65), stereoValues (90, 120), limiterValues (4, -1, 150, -12) });

    // Late-night club: loud, hard glue, bass firmly mono.
    const PresetCategory afterhours { table, "AFTERHOURS" };
    // Every AFTERHOURS row passes 2 as its integer and -1 as the second limiterValues argument.
    // The first limiterValues argument runs from 6.5 (Warm-Up Set) to 11 (Tool Loud).
    afterhours ("Night Master -7", 2, { eqValues (30, 70, 1.5, 400, -1, 0.9, 12000, 1.5), glueValues (-16, 3, 10, 80, 1.5),
                                        multibandValues (120, 4500, { -17, 3.5, 0.5 }, { -19, 2.5, 0 }, { -22, 2.5, 0.5 }, 8, 80),
                                        saturateValues (5, 55), stereoValues (120, 150), limiterValues (10, -1, 50, -7) });
    // Mono Low End's second stereoValues number (200) is the category's highest; the other
    // AFTERHOURS rows use 130 to 180.
    afterhours ("Mono Low End", 2, { eqValues (30, 80, 1.5, 400, -1, 0.9, 11000, 1), glueValues (-17, 3, 12, 90, 1.2),
                                     multibandValues (150, 4500, { -17, 3.5, 0.5 }, { -20, 2.2, 0 }, { -22, 2.5, 0.5 }, 8, 80),
                                     saturateValues (5, 55), stereoValues (115, 200), limiterValues (9, -1, 55, -7.5) });
    // Tool Loud passes the smallest third glueValues argument (8) and the largest first
    // limiterValues argument (11) in AFTERHOURS.
    afterhours ("Tool Loud", 2, { eqValues (32, 65, 1.5, 450, -1, 1, 11000, 1), glueValues (-14, 3.5, 8, 70, 1.5),
                                  multibandValues (130, 4500, { -15, 4, 0.5 }, { -18, 2.8, 0 }, { -21, 3, 0.5 }, 5, 60),
                                  saturateValues (7, 65), stereoValues (110, 180), limiterValues (11, -1, 40, -6) });
    afterhours ("Warm-Up Set", 2, { eqValues (28, 90, 1, 350, -0.5, 0.8, 11000, 1), glueValues (-18, 2.2, 20, 150, 0.8),
                                    multibandValues (140, 5000, { -20, 2.5, 0.3 }, { -21, 1.8, 0 }, { -23, 2, 0.5 }, 12, 120),
                                    saturateValues (3.5, 45), stereoValues (120, 130), limiterValues (6.5, -1, 80, -9) });
    afterhours ("Peak Time", 2, { eqValues (30, 65, 2, 400, -1, 0.9, 12000, 2), glueValues (-15, 3.5, 10, 70, 1.5),
                                  multibandValues (130, 5000, { -16, 4, 0.5 }, { -18, 2.5, 0 }, { -21, 2.5, 0.8 }, 6, 70),
                                  saturateValues (6, 60), stereoValues (122, 160), limiterValues (10.5, -1, 45, -6.5) });
    // Small Hours falls between Warm-Up Set and Peak Time on its first limiterValues argument: 8,
    // against 6.5 and 10.5.
    afterhours ("Small Hours", 2, { eqValues (28, 90, 1, 400, -0.8, 0.8, 10000, 0.5), glueValues (-18, 2.5, 20, 150, 1),
                                    multibandValues (140, 4500, { -19, 3, 0.3 }, { -21, 2, 0 }, { -23, 2, 0.3 }, 12, 120),
                                    saturateValues (4.5, 55), stereoValues (125, 140), limiterValues (8, -1, 70, -8) });

    // Group buses and stems: processing without (or with only a safety) limiter.
    const PresetCategory bus { table, "BUS & STEMS" };
    // Built just before the BUS & STEMS rows and used only by them, in the LIMITER slot. The bus
    // rows that keep a limiter pass limiterValues with a first argument of 2 (the two drum rows)
    // or 0 (Stem Safety).
    const auto limOff = offValues ({ "limOn" });
    // Both drum rows use mbOff. Drum Bus Smash's glueValues (-28, 8, 3, 60, 6) hold the largest
    // second and last arguments of any glueValues call in this function.
    bus ("Drum Bus Glue", 1, { eqValues (30, 80, 1, 400, -1, 1, 10000, 1), glueValues (-20, 4, 30, 100, 2), mbOff,
                               saturateValues (3, 40), stereoValues (100, 120), limiterValues (2, -1, 80, -12) });
    bus ("Drum Bus Smash", 1, { eqValues (35, 70, 2, 500, -1.5, 1.2, 9000, 1.5), glueValues (-28, 8, 3, 60, 6), mbOff,
                                saturateValues (9, 60), stereoValues (100, 150), limiterValues (2, -1, 50, -10) });
    // Mix Bus Glue and Vocal Bus Polish both end with limOff and pass stereoValues (100, 0). The
    // same pair recurs in several TONE & REPAIR rows.
    bus ("Mix Bus Glue", 0, { eqValues (20, 100, 0, 1000, 0, 0.7, 12000, 0.5), glueValues (-18, 2, 30, 200, 1), mbOff,
                              saturateValues (1.5, 30), stereoValues (100, 0), limOff });
    // Vocal Bus Polish has the smallest multiband trailing pair (3, 60) among the three bus rows
    // that keep multiband on.
    bus ("Vocal Bus Polish", 0, { eqValues (80, 200, -1, 3000, 1.5, 1, 12000, 2), glueValues (-22, 3, 10, 100, 2),
                                  multibandValues (200, 5000, { -24, 2, 0 }, { -22, 1.8, 0 }, { -28, 3, -0.5 }, 3, 60),
                                  saturateValues (2.5, 35), stereoValues (100, 0), limOff });
    // Bass Bus Lock's second multiband number (2500) is the lowest in this function. Its first
    // stereoValues number (60) is the lowest that is not 0.
    bus ("Bass Bus Lock", 1, { eqValues (30, 80, 1, 700, -1.5, 1, 6000, -2), glueValues (-20, 4, 15, 120, 2),
                               multibandValues (120, 2500, { -20, 4, 0.3 }, { -22, 2.5, 0 }, { -24, 2, -0.5 }, 10, 100),
                               saturateValues (5, 50), stereoValues (60, 200), limOff });
    bus ("Synth Bus Width", 2, { eqValues (40, 150, -1, 500, -0.5, 0.8, 11000, 1.5), glueValues (-20, 2, 25, 150, 1), mbOff,
                                 saturateValues (3, 40), stereoValues (145, 180), limOff });
    bus ("Guitar Bus Bite", 3, { eqValues (80, 150, -1, 2500, 1.5, 1, 9000, -0.5), glueValues (-18, 3, 15, 120, 1.5),
                                 multibandValues (200, 3500, { -22, 2, 0 }, { -21, 2.2, 0.3 }, { -25, 3, -0.5 }, 10, 100),
                                 saturateValues (6, 55), stereoValues (110, 150), limOff });
    bus ("Keys Bus Smooth", 4, { eqValues (40, 150, 0.5, 400, -1, 0.8, 10000, 0), glueValues (-22, 1.8, 30, 250, 0.8), mbOff,
                                 saturateValues (2, 35), stereoValues (110, 120), limOff });
    // One offValues call names three switches and fills the GLUE, MULTIBAND and SATURATE slots at
    // once. The row therefore passes four groups instead of six and keeps the remaining ones in
    // order. Its second stereoValues number (300) is the largest in this function.
    bus ("FX Return Clean", 5, { eqValues (150, 300, -1, 500, -1.5, 0.8, 9000, -1), offValues ({ "compOn", "mbOn", "satOn" }),
                                 stereoValues (130, 300), limOff });
    // A single group turns off five modules, and only limiterValues follow. Its first argument is
    // 0, the same as in the three stereo-only TONE & REPAIR rows.
    bus ("Stem Safety", 0, { offValues ({ "eqOn", "compOn", "mbOn", "satOn", "stereoOn" }), limiterValues (0, -1, 100, -14) });

    // One job each, with a light safety limiter.
    const PresetCategory repair { table, "TONE & REPAIR" };
    // "stereoOn" and "limOn" are left out of this list. The three rows that use it therefore set
    // only stereoValues and limiterValues, each with limiterValues (0, -1, 100, -14).
    const auto onlyStereo = offValues ({ "eqOn", "compOn", "mbOn", "satOn" });
    // De-Mud, Tame Harsh Top and Add Air share glueValues (-20, 1.5, 30, 200, 0.3). Those three,
    // plus Warm It Up and Tighten Low End, share limiterValues (3, -1, 150, -14), which Reference
    // Level -14 in UTILITY also passes.
    repair ("De-Mud", 0, { eqValues (25, 100, 0, 300, -2.5, 1.2, 10000, 0.5), glueValues (-20, 1.5, 30, 200, 0.3), mbOff, satOff,
                           stereoValues (100, 0), limiterValues (3, -1, 150, -14) });
    // Tame Harsh Top is one of two TONE & REPAIR rows that keep multibandValues; Tighten Low End
    // is the other. It still passes satOff in the SATURATE slot.
    repair ("Tame Harsh Top", 0, { eqValues (25, 100, 0, 3500, -2, 2, 9000, -1), glueValues (-20, 1.5, 30, 200, 0.3),
                                   multibandValues (150, 4000, { -24, 1.3, 0 }, { -24, 1.5, 0 }, { -28, 3, -0.5 }, 5, 80),
                                   satOff, stereoValues (100, 0), limiterValues (3, -1, 150, -14) });
    repair ("Add Air", 0, { eqValues (25, 100, 0, 1000, 0, 0.7, 13000, 3), glueValues (-20, 1.5, 30, 200, 0.3), mbOff, satOff,
                            stereoValues (105, 0), limiterValues (3, -1, 150, -14) });
    // Among the first five TONE & REPAIR rows, Warm It Up is the one with saturateValues instead
    // of satOff.
    repair ("Warm It Up", 0, { eqValues (25, 150, 2, 1000, 0, 0.7, 9000, -1), glueValues (-20, 1.8, 30, 200, 0.5), mbOff,
                               saturateValues (5, 55), stereoValues (100, 0), limiterValues (3, -1, 150, -14) });
    // Tighten Low End passes integer 1, the one non-zero value among the first eight TONE & REPAIR
    // rows.
    repair ("Tighten Low End", 1, { eqValues (35, 100, 0, 250, -1.5, 1, 10000, 0), glueValues (-20, 2, 20, 150, 0.5),
                                    multibandValues (120, 4000, { -20, 4, 0 }, { -24, 1.4, 0 }, { -24, 1.4, 0 }, 10, 100),
                                    satOff, stereoValues (100, 120), limiterValues (3, -1, 150, -14) });
    // The three stereo-only rows differ only in stereoValues. Their first numbers are 100, 75 and
    // 135, and their second numbers are 160, 120 and 100.
    repair ("Mono The Bass", 0, { onlyStereo, stereoValues (100, 160), limiterValues (0, -1, 100, -14) });
    repair ("Narrow A Wide Mix", 0, { onlyStereo, stereoValues (75, 120), limiterValues (0, -1, 100, -14) });
    repair ("Open Up A Narrow Mix", 0, { onlyStereo, stereoValues (135, 100), limiterValues (0, -1, 100, -14) });
    // Bright And Present and Dark And Smooth both use mbOff. Their limiterValues differ from the
    // earlier repair rows only in the third number: 120 and 180, against 150.
    repair ("Bright And Present", 2, { eqValues (28, 100, 0, 2800, 1.5, 1, 12000, 2.5), glueValues (-18, 2, 20, 150, 0.8), mbOff,
                                       saturateValues (3, 40), stereoValues (110, 0), limiterValues (3, -1, 120, -14) });
    repair ("Dark And Smooth", 5, { eqValues (25, 150, 1, 3000, -1.5, 0.8, 8000, -2.5), glueValues (-20, 1.8, 40, 250, 0.8), mbOff,
                                    saturateValues (3, 50), stereoValues (105, 0), limiterValues (3, -1, 180, -14) });

    // Every UTILITY row passes 0 as its integer. All rows but Gain Stage -6 dB list their
    // offValues group first, followed by at most one module's values.
    const PresetCategory utility { table, "UTILITY" };
    // Names the same five switches as Stem Safety's inline group. It is shared by Limiter Only,
    // Safe Ceiling -2 dBTP and Reference Level -14.
    const auto allButLimiter = offValues ({ "eqOn", "compOn", "mbOn", "satOn", "stereoOn" });
    // Adds "limOn" to allButLimiter's five switches, so a row built from it alone, like Loudness
    // Meter Only, sets no module values at all.
    const auto allOff = offValues ({ "eqOn", "compOn", "mbOn", "satOn", "stereoOn", "limOn" });
    utility ("Limiter Only", 0, { allButLimiter, limiterValues (4, -1, 100, -14) });
    utility ("Loudness Meter Only", 0, { allOff });
    // Glue Only and EQ Only each write out their own five-switch offValues list, leaving out only
    // the switch for the module whose values follow.
    utility ("Glue Only", 0, { offValues ({ "eqOn", "mbOn", "satOn", "stereoOn", "limOn" }), glueValues (-18, 2, 30, 200, 1) });
    utility ("EQ Only", 0, { offValues ({ "compOn", "mbOn", "satOn", "stereoOn", "limOn" }),
                             eqValues (20, 100, 0, 1000, 0, 0.7, 10000, 0) });
    utility ("Mono Check", 0, { offValues ({ "eqOn", "compOn", "mbOn", "satOn", "limOn" }), stereoValues (0, 0) });
    // Differs from Limiter Only in its limiterValues: first and third values 2 and 120 instead of
    // 4 and 100, and a second argument of -2 that matches the number in the row name.
    utility ("Safe Ceiling -2 dBTP", 0, { allButLimiter, limiterValues (2, -2, 120, -14) });
    // The leading { { "inputGain", -6 } } is a one-pair group written inline. This shows a row's
    // brace list takes a plain name and value pair alongside helper results. Here the pair comes
    // before allOff, and its -6 matches the row name.
    utility ("Gain Stage -6 dB", 0, { { { "inputGain", -6 } }, allOff });
    utility ("Reference Level -14", 0, { allButLimiter, limiterValues (3, -1, 150, -14) });

    // Character presets; each leans on its genre's profile.
    const PresetCategory kindred { table, "KINDRED SET" };
    // KINDRED SET rows use full six-group lists, with integers 5, 2 or 1. Beyond Tarn's multiband
    // call matches IRON's Long Swell except for the last value of the third triple (0.3 against
    // 0).
    kindred ("Beyond Tarn", 5, { eqValues (22, 110, 1, 350, -0.8, 0.7, 13000, 1.5), glueValues (-22, 1.8, 40, 300, 0.8),
                                 multibandValues (150, 5000, { -22, 2, 0 }, { -23, 1.6, 0 }, { -25, 1.8, 0.3 }, 30, 300),
                                 saturateValues (2.5, 45), stereoValues (135, 110), limiterValues (5, -1, 150, -11) });
    kindred ("Brume Deck Sum", 2, { eqValues (28, 90, 1.5, 350, -1, 0.8, 12000, 2), glueValues (-17, 2.5, 12, 100, 1),
                                    multibandValues (150, 5000, { -18, 3, 0.5 }, { -20, 2, 0 }, { -22, 2, 0.8 }, 10, 100),
                                    saturateValues (4.5, 50), stereoValues (128, 120), limiterValues (8, -1, 60, -8) });
    kindred ("Quillon Wash", 5, { eqValues (20, 120, 0.5, 400, -0.5, 0.7, 14000, 2), glueValues (-25, 1.5, 60, 450, 0.5),
                                  multibandValues (150, 5000, { -24, 1.5, 0 }, { -24, 1.4, 0 }, { -26, 1.5, 0.3 }, 40, 400),
                                  saturateValues (2, 40), stereoValues (145, 100), limiterValues (3.5, -1, 220, -13) });
    // Quillon Floor's first multiband number (110) is the lowest in KINDRED SET, where the others
    // run 120 to 150.
    kindred ("Quillon Floor", 1, { eqValues (25, 60, 2.5, 400, -1.5, 1, 10000, 1), glueValues (-17, 2.5, 20, 120, 1),
                                   multibandValues (110, 4000, { -17, 3.5, 0.5 }, { -21, 2, 0 }, { -23, 2.5, 0.3 }, 12, 100),
                                   saturateValues (5, 55), stereoValues (115, 150), limiterValues (8, -1, 70, -8) });
    kindred ("Halo Weave Dusk", 5, { eqValues (22, 120, 1, 2500, -0.5, 0.7, 12000, 1), glueValues (-22, 1.8, 50, 350, 0.8),
                                     multibandValues (150, 5000, { -22, 1.8, 0 }, { -23, 1.5, 0 }, { -25, 1.8, 0 }, 35, 350),
                                     saturateValues (3, 50), stereoValues (140, 100), limiterValues (5, -1, 160, -11) });
    // Pistonic Eye's multibandValues and limiterValues are identical to Circuit Punch's in PULSE.
    kindred ("Pistonic Eye", 2, { eqValues (30, 75, 1.5, 1500, 0.5, 0.9, 11000, 1.5), glueValues (-16, 3, 8, 80, 1.2),
                                  multibandValues (140, 4500, { -17, 3.5, 0.5 }, { -19, 2.5, 0.3 }, { -22, 2.5, 0.5 }, 6, 80),
                                  saturateValues (6, 55), stereoValues (120, 140), limiterValues (8.5, -1, 55, -7.5) });
    kindred ("Echo Coil Bind", 5, { eqValues (25, 100, 1.5, 600, -0.5, 0.7, 11000, 0.5), glueValues (-21, 2, 30, 250, 0.8),
                                    multibandValues (140, 4500, { -21, 2.2, 0.3 }, { -22, 1.8, 0 }, { -24, 2, 0 }, 25, 250),
                                    saturateValues (3.5, 50), stereoValues (135, 130), limiterValues (5.5, -1, 140, -10.5) });
    // Slicer Rasp passes the largest first saturateValues argument in KINDRED SET (8, with 70
    // after it).
    kindred ("Slicer Rasp", 1, { eqValues (30, 70, 1.5, 2000, 1, 0.9, 9000, 0), glueValues (-17, 3, 10, 100, 1.2),
                                 multibandValues (120, 4000, { -18, 3, 0.5 }, { -20, 2.5, 0.3 }, { -23, 2.5, -0.3 }, 10, 100),
                                 saturateValues (8, 70), stereoValues (110, 150), limiterValues (6.5, -1, 70, -9) });
}
