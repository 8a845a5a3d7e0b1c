/*
 * Pairs each parameter id with a one-line help text and looks texts up by id. helpTextList owns
 * the list as a function-local static. On its first call, helpText turns that list into a
 * HelpTextMap through makeHelpTextMap, and after that it only searches the map.
 */
#include "HelpTexts.h"

namespace velm::torval::ui
{
    // Returns a reference to a single list that lives until the program ends, so callers can hold
    // on to it or iterate it without copying.
    const std::vector<std::pair<juce::String, juce::String>>& helpTextList()
    {
        // Built on the first call only; C++ makes that first construction thread-safe, and later
        // calls return the same object. The order written here is the order anyone iterating the
        // list sees.
        static const std::vector<std::pair<juce::String, juce::String>> list {
            { "inputGain", "INPUT: the level into the chain, up or down. Set it so the meters move in the middle." },
            { "eqOn", "ON / OFF: the EQ is there or not; every setting stays." },
            { "lowCut", "LOW CUT: takes away everything under this (rumble nobody hears but the limiter feels)." },
            { "lowFreq", "LOW FREQ: where the LOW shelf starts." },
            { "lowGain", "LOW: the bottom of the mix, up or down. Double-click: flat." },
            { "midFreq", "MID FREQ: the centre of the MID band (300 Hz = mud, 1 kHz = honk, 3 kHz = presence)." },
            { "midGain", "MID: the band at MID FREQ, up or down." },
            { "midQ", "Q: how wide the MID band is (low = broad and gentle, high = narrow, to fix one thing)." },
            { "highFreq", "HIGH FREQ: where the HIGH shelf starts." },
            { "highGain", "HIGH: the top and the air, up or down." },
            { "compOn", "ON / OFF: GLUE is there or not; every setting stays." },
            { "compThresh", "THRESH: where GLUE starts to push down. Lower = more of the mix is held together." },
            { "compRatio", "RATIO: how hard GLUE pushes down past the threshold (2:1 = gentle, 10:1 = firm)." },
            { "compAttack", "ATTACK: how fast GLUE reacts. Slower lets the hits through, so the mix keeps its punch." },
            { "compRelease", "RELEASE: how fast GLUE lets go. Set it to breathe with the groove." },
            { "compMakeup", "MAKEUP: the level back up after GLUE." },
            { "mbOn", "ON / OFF: MULTIBAND is there or not; every setting stays." },
            { "xoLow", "X-OVER LOW: where the LOW band ends and the MID band starts." },
            { "xoHigh", "X-OVER HIGH: where the MID band ends and the HIGH band starts." },
            { "mbLowThresh", "LOW THRESH: where the low band starts to be held down (a boomy bass, a kick that jumps out)." },
            { "mbLowRatio", "LOW RATIO: how hard the low band is held down." },
            { "mbLowGain", "LOW GAIN: the low band's level after it is held." },
            { "mbMidThresh", "MID THRESH: where the middle starts to be held down (vocals, snares, guitars)." },
            { "mbMidRatio", "MID RATIO: how hard the middle is held down." },
            { "mbMidGain", "MID GAIN: the middle's level after it is held." },
            { "mbHighThresh", "HIGH THRESH: where the top starts to be held down (hi-hats, sibilance)." },
            { "mbHighRatio", "HIGH RATIO: how hard the top is held down." },
            { "mbHighGain", "HIGH GAIN: the top's level after it is held." },
            { "mbAttack", "ATTACK: how fast every band reacts." },
            { "mbRelease", "RELEASE: how fast every band lets go." },
            { "satOn", "ON / OFF: SATURATE is there or not; every setting stays." },
            { "satDrive", "DRIVE: how hard the mix goes into the saturation: warmth, then edge." },
            { "satMix", "MIX: the saturated sound against the clean one." },
            { "stereoOn", "ON / OFF: STEREO is there or not; every setting stays." },
            { "width", "WIDTH: narrower (left of 100 %) or wider (right). 0 % = mono." },
            { "bassMono", "BASS MONO: everything under this in mono, so the low end stays solid on a club system (OFF at the left)." },
            { "limOn", "ON / OFF: the LIMITER is there or not; every setting stays." },
            { "limGain", "GAIN: how hard the mix goes into the limiter. More = louder (and, too far, flatter)." },
            { "limCeiling", "CEILING: the loudest the output may ever be, in true peak. -1 dBTP is safe for streaming." },
            { "limRelease", "RELEASE: how fast the limiter lets go. Faster = louder, slower = smoother." },
            { "targetLufs", "TARGET: the loudness you aim for (-14 LUFS is where the streaming services play it). MATCH TARGET gets you there." },
            { "bypass", "BYPASS: hear the mix without TORVAL, lined up in time (delay-compensated). Press again: back." },
            { "levelMatch", "LEVEL MATCH: A / B and BYPASS at the same loudness, so you judge the sound, not the volume." },
        };
        return list;
    }

    // Takes the pairs as a parameter rather than calling helpTextList itself, so any list of id
    // and text pairs can be turned into a map, and a fresh map is built on every call.
    HelpTextMap makeHelpTextMap (const std::vector<std::pair<juce::String, juce::String>>& pairs)
    {
        HelpTextMap map;
        // The structured binding names each pair's two halves, which go to emplace as key and
        // value.
        for (const auto& [id, text] : pairs)
            map.emplace (id, text);
        return map;
    }

    juce::String helpText (const juce::String& paramId)
    {
        // Built once, the first time any help text is asked for, from the shared list. Every later
        // lookup is a search of this map rather than a scan of the whole vector.
        static const HelpTextMap map = makeHelpTextMap (helpTextList());
        const auto it = map.find (paramId);
        // An id with no entry gives an empty juce::String rather than an error, so a caller can
        // check isEmpty() to tell whether the id has a text.
        return it != map.end() ? it->second : juce::String();
    }
}
