/*
 * Fills the shared preset table with six more categories: platform-level and speech masters, then
 * low-end, club, pop, guitar and acoustic rows. Each PresetCategory is built over the same table
 * with a label. It is called with a name, a small integer and a brace list of value groups in a
 * fixed slot order. mbOff and satOff are built once and take the MULTIBAND or SATURATE slot in
 * rows that switch those modules off. Broadcast EBU -23 prepends an inline input-gain pair, and
 * Concert Hall fills the GLUE slot with an offValues group.
 */
#include "FactoryPresetRows.h"

// Each row: EQ, GLUE, MULTIBAND, SATURATE, STEREO, LIMITER, in that order.
void addStreamingToHallPresets (std::vector<FactoryPreset>& table)
{
    // Reused by Tidal -14, Broadcast EBU -23, Ballad Open and five HALL rows, always in the
    // MULTIBAND slot.
    const auto mbOff = offValues ({ "mbOn" });
    // Reused by the two speech rows, Broadcast EBU -23, Concert Hall and Piano Solo, always in the
    // SATURATE slot.
    const auto satOff = offValues ({ "satOn" });

    // Clean, conservative masters aimed at each platform's normalisation level.
    const PresetCategory streaming { table, "STREAMING" };
    // In STREAMING, every row whose name ends in a number passes that same number as its last
    // limiterValues argument. For example, Spotify -14 ends with -14, Apple Music -16 with -16 and
    // CD Master -9 with -9. SoundCloud Loud has no number in its name and passes -9.
    streaming ("Spotify -14", 0, { eqValues (25, 90, 0.5, 400, -0.5, 0.8, 11000, 1), glueValues (-18, 1.8, 30, 200, 0.5),
                                   multibandValues (150, 4500, { -22, 1.8, 0 }, { -22, 1.5, 0 }, { -24, 1.8, 0 }, 20, 150),
                                   saturateValues (2, 40), stereoValues (108, 100), limiterValues (4, -1, 120, -14) });
    // Spotify Loud -11 raises the first limiterValues argument to 6.5, from Spotify -14's 4. Its
    // integer is 2, while most STREAMING rows pass 0.
    streaming ("Spotify Loud -11", 2, { eqValues (28, 90, 1, 350, -0.8, 0.8, 12000, 1.5), glueValues (-17, 2.2, 20, 120, 1),
                                        multibandValues (140, 4500, { -20, 2.5, 0.3 }, { -21, 1.8, 0 }, { -23, 2, 0.5 }, 15, 120),
                                        saturateValues (3, 45), stereoValues (112, 110), limiterValues (6.5, -1, 90, -11) });
    // Apple Music -16 passes the smallest first limiterValues argument (2.5) among the rows above
    // the Speech comment. Its glueValues and multibandValues reappear unchanged in LUSTRE's Bare.
    streaming ("Apple Music -16", 0, { eqValues (22, 90, 0.5, 500, -0.3, 0.7, 12000, 0.8), glueValues (-20, 1.5, 35, 250, 0.3),
                                       multibandValues (150, 4500, { -24, 1.5, 0 }, { -24, 1.3, 0 }, { -26, 1.5, 0 }, 25, 180),
                                       saturateValues (1.5, 30), stereoValues (105, 90), limiterValues (2.5, -1, 150, -16) });
    // YouTube -14 sets its fourth eqValues number to 2500 with a positive fifth (0.5). The other
    // -14 rows use 400 to 800 there, with a zero or negative fifth.
    streaming ("YouTube -14", 0, { eqValues (28, 100, 0.5, 2500, 0.5, 0.9, 11000, 1), glueValues (-18, 2, 25, 180, 0.8),
                                   multibandValues (150, 4000, { -21, 2, 0 }, { -22, 1.6, 0 }, { -24, 1.8, 0 }, 18, 140),
                                   saturateValues (2.5, 40), stereoValues (106, 110), limiterValues (4.5, -1, 110, -14) });
    // Tidal -14 is the one row above the Speech comment that uses mbOff. It passes stereoValues
    // (104, 0).
    streaming ("Tidal -14", 4, { eqValues (20, 100, 0.3, 800, 0, 0.7, 13000, 0.8), glueValues (-22, 1.4, 45, 280, 0.4), mbOff,
                                 saturateValues (1, 30), stereoValues (104, 0), limiterValues (3.5, -1, 160, -14) });
    // Amazon Music -14 repeats Spotify -14's glueValues and multibandValues exactly. Its
    // limiterValues pass -2 as the second argument, the one -2 in STREAMING, and 130 instead of
    // 120 as the third.
    streaming ("Amazon Music -14", 0, { eqValues (25, 90, 0.5, 450, -0.5, 0.8, 11000, 0.8), glueValues (-18, 1.8, 30, 200, 0.5),
                                        multibandValues (150, 4500, { -22, 1.8, 0 }, { -22, 1.5, 0 }, { -24, 1.8, 0 }, 20, 150),
                                        saturateValues (2, 35), stereoValues (106, 100), limiterValues (4, -2, 130, -14) });
    // Deezer -15's numbers fall between Spotify -14's and Apple Music -16's in several places. For
    // instance, its first limiterValues argument is 3.2, against 4 and 2.5, and its second
    // glueValues argument is 1.7, against 1.8 and 1.5.
    streaming ("Deezer -15", 0, { eqValues (25, 90, 0.4, 450, -0.4, 0.8, 11500, 0.8), glueValues (-19, 1.7, 30, 220, 0.4),
                                  multibandValues (150, 4500, { -23, 1.7, 0 }, { -23, 1.4, 0 }, { -25, 1.7, 0 }, 22, 160),
                                  saturateValues (1.8, 35), stereoValues (106, 100), limiterValues (3.2, -1, 130, -15) });
    // SoundCloud Loud passes the largest first limiterValues argument in STREAMING (8), above CD
    // Master -9's 7, and its integer is 1.
    streaming ("SoundCloud Loud", 1, { eqValues (28, 70, 1.5, 350, -1, 1, 10000, 1.2), glueValues (-17, 2.5, 20, 120, 1.2),
                                       multibandValues (120, 4000, { -18, 3, 0.5 }, { -20, 2.2, 0 }, { -23, 2.5, 0.3 }, 12, 100),
                                       saturateValues (5, 55), stereoValues (112, 140), limiterValues (8, -1, 70, -9) });
    streaming ("Bandcamp -12", 0, { eqValues (25, 90, 0.8, 400, -0.5, 0.8, 11000, 1.2), glueValues (-18, 2, 25, 160, 0.8),
                                    multibandValues (150, 4500, { -21, 2, 0.2 }, { -22, 1.6, 0 }, { -24, 1.8, 0.2 }, 18, 130),
                                    saturateValues (2.5, 40), stereoValues (110, 110), limiterValues (5.5, -1, 100, -12) });
    // Speech: high-pass, presence, levelling, de-essed top, narrow image.
    streaming ("Podcast Voice -16", 0, { eqValues (80, 200, -2, 2500, 2, 1, 10000, -0.5), glueValues (-22, 3, 10, 120, 2),
                                         multibandValues (150, 5000, { -24, 2.5, 0 }, { -22, 2, 0 }, { -28, 3, -0.5 }, 5, 80),
                                         satOff, stereoValues (70, 200), limiterValues (2, -1.5, 100, -16) });
    // Audiobook -18 carries Podcast Voice -16's settings further. Its first stereoValues number is
    // lower (60 against 70) and its second higher (250 against 200). Its limiterValues second
    // argument of -3 is the lowest in this function.
    streaming ("Audiobook -18", 0, { eqValues (80, 180, -1.5, 2500, 1.5, 1, 9000, -1), glueValues (-24, 2.5, 15, 150, 1.5),
                                     multibandValues (150, 5000, { -26, 2, 0 }, { -24, 1.6, 0 }, { -30, 3, -0.5 }, 5, 80),
                                     satOff, stereoValues (60, 250), limiterValues (0.5, -3, 120, -18) });
    // Opens with an inline { "inputGain", -5 } pair before the six-group sequence and switches
    // both multiband and saturation off. It passes a glueValues last argument of 0 and a
    // limiterValues first argument of 0.
    streaming ("Broadcast EBU -23", 0, { { { "inputGain", -5 } }, eqValues (30, 100, 0, 500, 0, 0.7, 12000, 0.5),
                                         glueValues (-26, 1.5, 40, 300, 0), mbOff, satOff,
                                         stereoValues (100, 0), limiterValues (0, -1, 200, -23) });
    // CD Master -9 is the one row in this function with a limiterValues second argument above -1
    // (-0.3). Its integer is 3.
    streaming ("CD Master -9", 3, { eqValues (30, 90, 1, 2500, 0.5, 0.8, 10000, 0.5), glueValues (-16, 2.5, 20, 120, 1),
                                    multibandValues (150, 4000, { -20, 2.5, 0.3 }, { -21, 2, 0 }, { -24, 2.5, 0 }, 12, 110),
                                    saturateValues (4, 55), stereoValues (108, 120), limiterValues (7, -0.3, 80, -9) });

    // Low-end led: heavy sub, mono bass, controlled low mids.
    const PresetCategory weight { table, "WEIGHT" };
    // Every WEIGHT row passes 1 as its integer. Sub Weight's first multiband number (100) is the
    // category's lowest. Its first multiband triple ends in 0.8, the largest such value in WEIGHT.
    weight ("Sub Weight", 1, { eqValues (22, 55, 3, 350, -1.5, 1, 10000, 1), glueValues (-18, 2, 30, 150, 1),
                               multibandValues (100, 4000, { -18, 3.5, 0.8 }, { -22, 2, 0 }, { -24, 2.5, 0.3 }, 15, 120),
                               saturateValues (4, 55), stereoValues (112, 160), limiterValues (7.5, -1, 80, -8) });
    weight ("Dust Swing", 1, { eqValues (28, 90, 1.5, 400, -1, 0.9, 8000, -1), glueValues (-18, 2.5, 25, 140, 1),
                               multibandValues (120, 4000, { -20, 3, 0.3 }, { -22, 2, 0 }, { -24, 2.5, -0.5 }, 15, 120),
                               saturateValues (6, 65), stereoValues (105, 150), limiterValues (6.5, -1, 90, -9) });
    // Slide Weight's second eqValues number (50) is the lowest in WEIGHT, where the others run 55
    // to 150.
    weight ("Slide Weight", 1, { eqValues (20, 50, 2.5, 300, -1.5, 1, 11000, 1.5), glueValues (-16, 2.5, 20, 110, 1),
                                 multibandValues (110, 4500, { -16, 4, 0.5 }, { -20, 2.2, 0 }, { -22, 2.5, 0.5 }, 10, 100),
                                 saturateValues (5, 55), stereoValues (118, 150), limiterValues (8.5, -1, 70, -7.5) });
    // Voice Air's fourth eqValues number (3000) and last one (2.5) are both the highest in WEIGHT.
    weight ("Voice Air", 1, { eqValues (25, 80, 1.5, 3000, 1, 1, 13000, 2.5), glueValues (-18, 2, 25, 150, 1),
                              multibandValues (120, 5000, { -20, 3, 0.3 }, { -21, 2, 0.3 }, { -25, 2.5, 0.5 }, 12, 110),
                              saturateValues (3.5, 50), stereoValues (115, 150), limiterValues (7, -1, 80, -8.5) });
    weight ("Coast Bounce", 1, { eqValues (25, 70, 2, 350, -1, 0.9, 11000, 1.5), glueValues (-18, 2, 30, 150, 1),
                                 multibandValues (120, 4000, { -19, 3, 0.5 }, { -22, 2, 0 }, { -24, 2.5, 0.5 }, 15, 120),
                                 saturateValues (4, 55), stereoValues (120, 140), limiterValues (7, -1, 80, -8) });
    // Worn Beat Tape's first stereoValues number (95) is the one value under 100 in WEIGHT. Its
    // last eqValues argument (-3) is the category's lowest.
    weight ("Worn Beat Tape", 1, { eqValues (40, 150, 1.5, 1200, 0.5, 0.7, 7000, -3), glueValues (-20, 2, 30, 200, 1),
                                   multibandValues (120, 4000, { -22, 2.5, 0 }, { -22, 1.8, 0 }, { -24, 2.5, -0.5 }, 20, 180),
                                   saturateValues (7, 70), stereoValues (95, 150), limiterValues (4.5, -1, 120, -11) });
    // Red Line passes WEIGHT's highest first glueValues argument (-15) and highest last
    // limiterValues argument (-6.5).
    weight ("Red Line", 1, { eqValues (28, 70, 2, 400, -1, 1, 10000, 1.5), glueValues (-15, 3, 10, 90, 1.5),
                             multibandValues (120, 4000, { -16, 4, 0.5 }, { -19, 2.5, 0 }, { -22, 3, 0.5 }, 8, 80),
                             saturateValues (8, 70), stereoValues (115, 160), limiterValues (9, -1, 50, -6.5) });
    weight ("Silk", 1, { eqValues (25, 90, 1.5, 350, -1, 0.8, 12000, 1.5), glueValues (-20, 1.8, 35, 200, 0.8),
                         multibandValues (120, 4500, { -21, 2.5, 0.3 }, { -23, 1.8, 0 }, { -26, 2, 0.3 }, 20, 150),
                         saturateValues (2.5, 45), stereoValues (118, 140), limiterValues (6, -1, 100, -9.5) });
    weight ("Grit Pressure", 1, { eqValues (30, 65, 1.5, 1500, 1, 0.9, 9000, 0.5), glueValues (-16, 3, 10, 100, 1.5),
                                  multibandValues (120, 4000, { -17, 3.5, 0.5 }, { -20, 2.5, 0.3 }, { -22, 3, 0 }, 8, 90),
                                  saturateValues (8, 75), stereoValues (110, 160), limiterValues (8, -1, 60, -7.5) });
    // Cowbell Haze passes saturateValues (10, 75), the same pair as IRON's Desert Fuzz and
    // WEIGHT's largest first argument.
    weight ("Cowbell Haze", 1, { eqValues (25, 60, 2.5, 800, -0.5, 0.8, 8500, -1), glueValues (-16, 3, 15, 100, 1.5),
                                 multibandValues (110, 4000, { -16, 4, 0.5 }, { -20, 2.5, 0 }, { -22, 2.5, -0.5 }, 10, 90),
                                 saturateValues (10, 75), stereoValues (120, 160), limiterValues (9, -1, 60, -7) });

    // Club and electronic: tight low end, open top, wide image, fast dynamics.
    const PresetCategory pulse { table, "PULSE" };
    // Every PULSE row passes 2 as its integer and -1 as the second limiterValues argument. Hearth
    // Pump and Aurora Lift differ in their multiband call only in the first number (140 against
    // 150) and the first value of the first triple (-19 against -18).
    pulse ("Hearth Pump", 2, { eqValues (28, 90, 1.5, 350, -1, 0.8, 12000, 2), glueValues (-20, 3, 10, 80, 1.5),
                               multibandValues (140, 5000, { -19, 3, 0.5 }, { -20, 2, 0 }, { -22, 2, 1 }, 10, 100),
                               saturateValues (4, 50), stereoValues (125, 120), limiterValues (8, -1, 60, -8) });
    pulse ("Hearth Warmth", 2, { eqValues (25, 100, 1.5, 300, -0.5, 0.8, 10000, 0.5), glueValues (-18, 2.5, 20, 120, 1),
                                 multibandValues (150, 5000, { -20, 2.5, 0.3 }, { -21, 2, 0 }, { -23, 2, 0.3 }, 15, 120),
                                 saturateValues (5, 60), stereoValues (120, 120), limiterValues (6.5, -1, 80, -9) });
    pulse ("Machine Groove", 2, { eqValues (30, 70, 1.5, 400, -1, 0.9, 11000, 1), glueValues (-17, 3, 15, 100, 1.2),
                                  multibandValues (130, 4500, { -18, 3.5, 0.3 }, { -20, 2.2, 0 }, { -22, 2.5, 0.5 }, 10, 90),
                                  saturateValues (5, 55), stereoValues (115, 130), limiterValues (8, -1, 60, -7.5) });
    pulse ("Motorik Foundry", 2, { eqValues (32, 80, 1.5, 1000, 0.5, 0.8, 9000, 0), glueValues (-16, 3.5, 10, 90, 1.5),
                                   multibandValues (140, 4000, { -17, 3.5, 0.3 }, { -19, 2.5, 0.3 }, { -22, 3, -0.3 }, 8, 80),
                                   saturateValues (7, 65), stereoValues (112, 140), limiterValues (8.5, -1, 55, -7.5) });
    pulse ("Sparse Space", 2, { eqValues (25, 90, 1, 400, -0.5, 0.7, 13000, 1.5), glueValues (-20, 2, 25, 200, 0.8),
                                multibandValues (150, 5000, { -22, 2.5, 0 }, { -22, 1.6, 0 }, { -24, 1.8, 0.5 }, 20, 160),
                                saturateValues (2.5, 40), stereoValues (135, 110), limiterValues (6, -1, 100, -9.5) });
    pulse ("Aurora Lift", 2, { eqValues (30, 90, 1.5, 300, -1, 0.8, 13000, 2.5), glueValues (-16, 2.5, 15, 100, 1),
                               multibandValues (150, 5000, { -18, 3, 0.5 }, { -20, 2, 0 }, { -22, 2, 1 }, 10, 100),
                               saturateValues (4, 50), stereoValues (140, 130), limiterValues (8.5, -1, 60, -7.5) });
    // Tremor Weight's second eqValues number (55) is the lowest in PULSE. Its first multiband
    // triple ends in 0.8, the largest such value in the category.
    pulse ("Tremor Weight", 2, { eqValues (30, 55, 2.5, 500, -1.5, 1, 10000, 1.5), glueValues (-15, 3, 10, 80, 1.5),
                                 multibandValues (120, 4500, { -15, 4, 0.8 }, { -18, 2.5, 0 }, { -21, 3, 0.5 }, 6, 70),
                                 saturateValues (8, 65), stereoValues (120, 160), limiterValues (9.5, -1, 45, -6.5) });
    pulse ("Roller", 2, { eqValues (30, 60, 2, 400, -1, 0.9, 12000, 1.5), glueValues (-16, 3, 8, 80, 1.2),
                          multibandValues (130, 5000, { -16, 3.5, 0.5 }, { -19, 2.2, 0 }, { -22, 2.5, 0.5 }, 6, 70),
                          saturateValues (5, 55), stereoValues (120, 150), limiterValues (9, -1, 45, -7) });
    // Sparkle's second multiband number (6000) is the highest in this function. Its third triple
    // ends in 1.5, and its last eqValues argument (3) is the largest in PULSE.
    pulse ("Sparkle", 2, { eqValues (30, 90, 1, 2500, 0.5, 0.9, 12000, 3), glueValues (-16, 2.5, 10, 100, 1),
                           multibandValues (150, 6000, { -18, 3, 0.3 }, { -20, 2, 0 }, { -23, 2, 1.5 }, 8, 90),
                           saturateValues (4, 45), stereoValues (135, 120), limiterValues (8.5, -1, 60, -7.5) });
    // Hard Kick passes the smallest third glueValues argument in this function (5). Its
    // limiterValues (10, -1, 40, -6) hold the largest first and last values among these rows.
    pulse ("Hard Kick", 2, { eqValues (30, 70, 2, 2500, 1, 0.9, 10000, 1), glueValues (-15, 3.5, 5, 60, 1.5),
                             multibandValues (130, 4000, { -15, 4, 0.5 }, { -18, 2.5, 0.3 }, { -20, 3, 0 }, 5, 60),
                             saturateValues (9, 75), stereoValues (115, 150), limiterValues (10, -1, 40, -6) });
    pulse ("Halogen", 2, { eqValues (30, 90, 1, 1800, 0.8, 1, 11000, 2), glueValues (-17, 2.5, 15, 110, 1),
                           multibandValues (150, 5000, { -19, 3, 0.3 }, { -20, 2.2, 0.3 }, { -23, 2.2, 0.5 }, 10, 100),
                           saturateValues (4.5, 45), stereoValues (125, 130), limiterValues (7, -1, 70, -8.5) });
    // Circuit Punch's multibandValues and limiterValues are identical to Pistonic Eye's in KINDRED
    // SET. The two are separate literal lists.
    pulse ("Circuit Punch", 2, { eqValues (30, 80, 1.5, 2000, 0.8, 0.9, 10000, 1.5), glueValues (-16, 3, 8, 80, 1.5),
                                 multibandValues (140, 4500, { -17, 3.5, 0.5 }, { -19, 2.5, 0.3 }, { -22, 2.5, 0.5 }, 6, 80),
                                 saturateValues (6, 60), stereoValues (118, 140), limiterValues (8.5, -1, 55, -7.5) });
    pulse ("Skip", 2, { eqValues (28, 80, 1.5, 350, -1, 0.8, 12000, 2), glueValues (-18, 2.5, 12, 100, 1),
                        multibandValues (140, 5000, { -18, 3, 0.5 }, { -20, 2, 0 }, { -22, 2, 0.8 }, 10, 90),
                        saturateValues (4, 50), stereoValues (125, 130), limiterValues (8, -1, 60, -8) });
    // Horizon Wide's first stereoValues number (150) is the highest in this function.
    pulse ("Horizon Wide", 2, { eqValues (28, 90, 1.5, 350, -1, 0.8, 13000, 2), glueValues (-18, 2.2, 20, 150, 1),
                                multibandValues (150, 5000, { -19, 3, 0.3 }, { -21, 2, 0 }, { -23, 2, 0.8 }, 12, 120),
                                saturateValues (3.5, 45), stereoValues (150, 140), limiterValues (7.5, -1, 70, -8) });

    // Pop: forward vocal, polished top, competitive loudness.
    const PresetCategory lustre { table, "LUSTRE" };
    // Radio Shine, Gloss and Mirror Ball end their multiband call with the same third triple (-22,
    // 2, 1). LUSTRE integers are 0, 2, 4 or 5.
    lustre ("Radio Shine", 2, { eqValues (30, 90, 1, 2500, 1, 0.9, 12000, 2.5), glueValues (-16, 2.5, 10, 100, 1),
                                multibandValues (150, 5000, { -18, 3, 0.3 }, { -20, 2, 0.3 }, { -22, 2, 1 }, 10, 100),
                                saturateValues (4, 45), stereoValues (125, 120), limiterValues (8, -1, 60, -8) });
    lustre ("Voice Forward", 2, { eqValues (30, 90, 0.5, 2800, 1.8, 1, 12000, 1.5), glueValues (-17, 2.5, 15, 120, 1),
                                  multibandValues (150, 4500, { -19, 2.5, 0 }, { -20, 2, 0.5 }, { -23, 2.5, 0.3 }, 10, 100),
                                  saturateValues (3.5, 45), stereoValues (115, 120), limiterValues (7.5, -1, 70, -8.5) });
    // Bare's glueValues and multibandValues are the same as Apple Music -16's. Only its
    // limiterValues (5, -1, 120, -11), eqValues, saturateValues and stereoValues differ.
    lustre ("Bare", 0, { eqValues (22, 100, 0.3, 1000, 0, 0.7, 12000, 0.5), glueValues (-20, 1.5, 35, 250, 0.3),
                         multibandValues (150, 4500, { -24, 1.5, 0 }, { -24, 1.3, 0 }, { -26, 1.5, 0 }, 25, 180),
                         saturateValues (1, 25), stereoValues (102, 80), limiterValues (5, -1, 120, -11) });
    // Gloss and Mirror Ball share LUSTRE's largest first limiterValues argument (9), with 55 and
    // -7 after it.
    lustre ("Gloss", 2, { eqValues (30, 90, 1.5, 350, -1, 0.8, 13000, 3), glueValues (-16, 2.5, 10, 100, 1.2),
                          multibandValues (150, 5000, { -18, 3, 0.5 }, { -20, 2, 0 }, { -22, 2, 1 }, 10, 90),
                          saturateValues (5, 50), stereoValues (130, 120), limiterValues (9, -1, 55, -7) });
    lustre ("Velvet", 4, { eqValues (22, 120, 1, 800, -0.5, 0.7, 10000, 0.5), glueValues (-22, 1.6, 40, 250, 0.5),
                           multibandValues (150, 4500, { -23, 1.6, 0 }, { -23, 1.4, 0 }, { -25, 1.8, -0.3 }, 25, 200),
                           saturateValues (2, 40), stereoValues (110, 80), limiterValues (5, -1, 140, -10.5) });
    // Ballad Open is the one LUSTRE row with mbOff, and it passes stereoValues (115, 0).
    lustre ("Ballad Open", 4, { eqValues (20, 100, 0.5, 400, -0.5, 0.7, 13000, 1.5), glueValues (-24, 1.5, 50, 300, 0.5), mbOff,
                                saturateValues (1.5, 35), stereoValues (115, 0), limiterValues (4, -1, 180, -12) });
    lustre ("Mirror Ball", 2, { eqValues (30, 90, 1.5, 350, -0.8, 0.8, 12000, 2.5), glueValues (-16, 2.5, 15, 100, 1),
                                multibandValues (150, 5000, { -18, 3, 0.5 }, { -20, 2, 0 }, { -22, 2, 1 }, 10, 90),
                                saturateValues (4.5, 50), stereoValues (135, 120), limiterValues (9, -1, 55, -7) });
    // Bedroom Haze's limiterValues (5, -1, 150, -11) are the same as Beyond Tarn's in KINDRED SET.
    lustre ("Bedroom Haze", 5, { eqValues (25, 150, 1.5, 2500, -0.5, 0.8, 9000, -1), glueValues (-22, 1.8, 30, 250, 0.8),
                                 multibandValues (150, 5000, { -22, 2, 0 }, { -23, 1.6, 0 }, { -25, 1.8, -0.3 }, 30, 250),
                                 saturateValues (4, 55), stereoValues (130, 100), limiterValues (5, -1, 150, -11) });

    // Guitars: dense mids, tamed cymbals, more drive.
    const PresetCategory iron { table, "IRON" };
    // Every IRON row but Long Swell passes integer 3. Their first multiband numbers run 180 to
    // 200, while Long Swell's is 150.
    iron ("Steel", 3, { eqValues (35, 100, 1, 2500, 1, 0.8, 9000, 0), glueValues (-15, 3, 20, 120, 1),
                        multibandValues (200, 3500, { -19, 2.5, 0 }, { -21, 2, 0.5 }, { -25, 3, -0.5 }, 15, 120),
                        saturateValues (6, 65), stereoValues (108, 120), limiterValues (6.5, -1, 90, -8.5) });
    iron ("Tape Amps", 3, { eqValues (32, 120, 1.5, 2000, 0.5, 0.8, 8000, -1), glueValues (-18, 2.5, 25, 150, 1),
                            multibandValues (200, 3500, { -20, 2.5, 0 }, { -22, 2, 0.3 }, { -25, 2.5, -0.5 }, 20, 150),
                            saturateValues (8, 70), stereoValues (105, 120), limiterValues (5, -1, 110, -10) });
    // Anvil Wall passes the highest first glueValues argument among these rows (-14).
    iron ("Anvil Wall", 3, { eqValues (38, 90, 1, 500, -1.5, 1.2, 9000, 0.5), glueValues (-14, 3.5, 15, 100, 1.5),
                             multibandValues (180, 3500, { -18, 3, 0 }, { -20, 2.5, 0.3 }, { -24, 3, -0.5 }, 10, 100),
                             saturateValues (7, 70), stereoValues (110, 130), limiterValues (7.5, -1, 70, -7.5) });
    iron ("Raw", 3, { eqValues (35, 100, 0.5, 2000, 1, 0.8, 10000, 0), glueValues (-16, 2.5, 25, 120, 1),
                      multibandValues (200, 3500, { -20, 2, 0 }, { -21, 1.8, 0.3 }, { -25, 2.5, -0.3 }, 15, 120),
                      saturateValues (7, 60), stereoValues (105, 110), limiterValues (7, -1, 80, -8) });
    // Thick Wool's third multiband triple ends in -0.8, the lowest such value among these rows.
    // Its saturateValues (9, 75) are IRON's second largest.
    iron ("Thick Wool", 3, { eqValues (30, 100, 2, 2500, -0.5, 0.8, 7500, -1.5), glueValues (-16, 3, 30, 150, 1),
                             multibandValues (180, 3500, { -19, 2.5, 0.5 }, { -21, 2, 0 }, { -26, 3, -0.8 }, 20, 150),
                             saturateValues (9, 75), stereoValues (105, 140), limiterValues (6, -1, 100, -9) });
    // Long Swell passes integer 5 like the DRIFT rows. Its multiband call matches KINDRED SET's
    // Beyond Tarn except for the third triple's last value.
    iron ("Long Swell", 5, { eqValues (25, 110, 1, 400, -0.5, 0.7, 12000, 1.5), glueValues (-22, 1.8, 40, 300, 0.8),
                             multibandValues (150, 5000, { -22, 2, 0 }, { -23, 1.6, 0 }, { -25, 1.8, 0 }, 30, 300),
                             saturateValues (3, 50), stereoValues (130, 100), limiterValues (4.5, -1, 180, -11) });
    // Desert Fuzz shares saturateValues (10, 75) with WEIGHT's Cowbell Haze.
    iron ("Desert Fuzz", 3, { eqValues (35, 110, 1.5, 800, 1, 0.8, 8000, -1), glueValues (-16, 2.5, 20, 130, 1),
                              multibandValues (200, 3500, { -19, 2.5, 0.3 }, { -21, 2, 0.5 }, { -25, 3, -0.5 }, 15, 120),
                              saturateValues (10, 75), stereoValues (108, 130), limiterValues (6, -1, 90, -9) });
    iron ("Bright Bite", 3, { eqValues (35, 100, 1, 3000, 1.5, 1, 10000, 1.5), glueValues (-15, 3, 15, 100, 1.2),
                              multibandValues (200, 4000, { -18, 2.5, 0 }, { -20, 2.2, 0.3 }, { -23, 2.5, 0.5 }, 10, 100),
                              saturateValues (6, 60), stereoValues (112, 120), limiterValues (7.5, -1, 70, -7.5) });

    // Acoustic and classical: ratios near 1, slow timings, little limiting, natural image.
    const PresetCategory hall { table, "HALL" };
    // Every HALL row passes 4 as its integer. All but Live Session pass 0 as the second
    // stereoValues number. Trio and Piano Solo share glueValues (-26, 1.3, 50, 350, 0.3).
    hall ("Trio", 4, { eqValues (20, 100, 0.5, 800, 0, 0.7, 12000, 1), glueValues (-26, 1.3, 50, 350, 0.3), mbOff,
                       saturateValues (1, 30), stereoValues (100, 0), limiterValues (2, -1, 200, -15) });
    // Voice & Strings is one of three HALL rows that keep multibandValues; Brass Room and Live
    // Session are the others.
    hall ("Voice & Strings", 4, { eqValues (20, 100, 0.3, 2500, 0.5, 0.7, 12000, 1), glueValues (-24, 1.5, 45, 300, 0.5),
                                  multibandValues (150, 5000, { -24, 1.4, 0 }, { -24, 1.3, 0 }, { -26, 1.6, -0.3 }, 30, 250),
                                  saturateValues (1.5, 30), stereoValues (108, 0), limiterValues (3, -1, 180, -13) });
    // offValues ({ "compOn" }) fills the GLUE slot. Together with mbOff and satOff, this leaves
    // EQ, stereo and limiter values. Its last limiterValues argument (-18) is the lowest in HALL.
    hall ("Concert Hall", 4, { eqValues (15, 100, 0, 800, 0, 0.7, 14000, 0.5), offValues ({ "compOn" }), mbOff, satOff,
                               stereoValues (100, 0), limiterValues (1, -1, 250, -18) });
    hall ("Warm Room", 4, { eqValues (20, 150, 1, 600, -0.5, 0.7, 9000, -0.5), glueValues (-24, 1.5, 40, 300, 0.5), mbOff,
                            saturateValues (2.5, 40), stereoValues (100, 0), limiterValues (3, -1, 180, -13) });
    hall ("Late Night Nylon", 4, { eqValues (25, 100, 0, 220, -1, 1.2, 11000, 1), glueValues (-25, 1.4, 50, 300, 0.4), mbOff,
                                   saturateValues (1, 30), stereoValues (105, 0), limiterValues (2.5, -1, 200, -14) });
    // Piano Solo repeats Trio's glueValues but uses satOff in place of Trio's saturateValues.
    hall ("Piano Solo", 4, { eqValues (20, 100, 0, 300, -0.5, 0.8, 13000, 0.5), glueValues (-26, 1.3, 50, 350, 0.3), mbOff,
                             satOff, stereoValues (100, 0), limiterValues (2, -1, 220, -15) });
    hall ("Brass Room", 4, { eqValues (25, 100, 0.5, 2500, -1, 1.2, 11000, 0.5), glueValues (-22, 1.6, 30, 250, 0.5),
                             multibandValues (150, 4000, { -24, 1.4, 0 }, { -22, 1.8, 0 }, { -24, 2, -0.3 }, 20, 200),
                             saturateValues (2, 35), stereoValues (105, 0), limiterValues (3.5, -1, 160, -13) });
    // Live Session is the one HALL row with a non-zero second stereoValues number (100). Its last
    // limiterValues argument (-12) is the category's highest.
    hall ("Live Session", 4, { eqValues (25, 100, 0.5, 400, -0.5, 0.8, 12000, 1), glueValues (-20, 1.8, 30, 200, 0.8),
                               multibandValues (150, 4500, { -22, 2, 0 }, { -22, 1.6, 0 }, { -24, 1.8, 0 }, 20, 180),
                               saturateValues (2, 40), stereoValues (110, 100), limiterValues (4, -1, 140, -12) });
}
