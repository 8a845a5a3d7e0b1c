#pragma once

#include <juce_core/juce_core.h>
#include <vector>

// Files a user's folder may hold that are not what they claim to be. Each case is built from a
// good document, so that only the one flaw it names stands between it and being read.
namespace badfiles
{
    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
    };

    inline juce::MemoryBlock bytesOf (const juce::String& text)
    {
        return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
    }

    // `good` is a complete document; `foreign` a well-formed one of the wrong kind.
    inline std::vector<Case> casesFrom (const juce::String& good, const juce::String& foreign)
    {
        std::vector<Case> cases;
        cases.push_back ({ "damaged (cut short)", bytesOf (good.substring (0, good.length() * 2 / 3)) });
        cases.push_back ({ "foreign", bytesOf (foreign) });
        cases.push_back ({ "empty", {} });

        // Over 10 MB, well-formed: only its size is wrong.
        const auto split = good.lastIndexOf ("</");
        juce::String padding;
        padding.preallocateBytes (11 * 1024 * 1024 + 16);
        padding << "<!--";
        for (int i = 0; i < 11 * 1024; ++i)
            padding << juce::String::repeatedString ("x", 1024);
        padding << "-->";
        cases.push_back ({ "huge", bytesOf (good.substring (0, split) + padding + good.substring (split)) });

        const auto declEnd = good.indexOf ("?>") + 2;
        cases.push_back ({ "DOCTYPE", bytesOf (good.substring (0, declEnd) + "\n<!DOCTYPE x [<!ENTITY e \"e\">]>"
                                              + good.substring (declEnd)) });

        // A Latin-1 e-acute inside a comment: the rest is a good document.
        auto latin = bytesOf (good.substring (0, split) + "<!-- caf");
        latin.append ("\xe9 -->", 5);
        const auto tail = bytesOf (good.substring (split));
        latin.append (tail.getData(), tail.getSize());
        cases.push_back ({ "not UTF-8", latin });
        return cases;
    }
}
