/*
 * Loads the two embedded fonts into FreeType and checks that every text the UI draws has a glyph
 * for each of its characters in the face that draws it. A second test confirms that JUCE actually
 * resolves its fonts to these embedded faces. Face owns a FreeType library and face pair, and
 * missingCharacters collects the characters that face has no glyph index for. framedFaceTexts
 * lists the titles drawn in the framed skin's face. defaultFaceTexts includes those titles and
 * adds every other string, drawn in the default face, so titles are checked in both faces.
 */
#include <gtest/gtest.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "BinaryData.h"
#include "UiTestSupport.h"
#include "editor/Credits.h"
#include "presets/FactoryPresets.h"
#include "presets/ModuleTemplates.h"
#include "processor/ModuleTables.h"
#include "ui/HelpTexts.h"

// JUCE 7 draws a missing character of an embedded face as that face's empty glyph, with no
// fallback: every character a text constant uses must exist in the face that draws it.
namespace
{
    class Face
    {
    public:
        Face (const void* data, int size)
        {
            // Return codes are not checked. loaded() tells the test whether a face came back.
            FT_Init_FreeType (&library);
            FT_New_Memory_Face (library, static_cast<const FT_Byte*> (data), size, 0, &face);
        }

        ~Face()
        {
            // The face is released before the library that created it. The library is released
            // even when no face was made.
            if (face != nullptr)
                FT_Done_Face (face);
            FT_Done_FreeType (library);
        }

        juce::String missingCharacters (const juce::String& text) const
        {
            juce::String missing;
            // Characters below 0x20 are skipped. Glyph index 0 is FreeType's missing glyph. Each
            // missing character is added once, in the order it is first met.
            for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
                if (*p >= 0x20 && FT_Get_Char_Index (face, (FT_ULong) *p) == 0 && ! missing.containsChar (*p))
                    missing += juce::String::charToString (*p);
            return missing;
        }

        bool loaded() const { return face != nullptr; }

    private:
        FT_Library library = nullptr;
        FT_Face face = nullptr;
    };

    // Em dash (U+2014) and middle dot (U+00B7), the two punctuation characters outside plain ASCII
    // that the texts use.
    const juce::String emDash = juce::String::charToString (0x2014);
    const juce::String middleDot = juce::String::charToString (0x00b7);

    // Texts drawn in the framed skin's face (uiFont on SPACE): section, panel and tab titles.
    juce::StringArray framedFaceTexts()
    {
        // The spectrum title joins its two words with a middle dot between double spaces.
        juce::StringArray texts { "INPUT", "EQ", "MULTIBAND", "GLUE", "STEREO", "SATURATE", "LIMITER",
                                  "SPECTRUM  " + middleDot + "  LOUDNESS", "HISTORY", "TORVAL", "DETAIL", "ASSIST",
                                  "TARGET", "MONITOR" };
        // Reset group names are also drawn as titles, so they must exist in the framed face.
        for (const auto& group : resetGroupTable())
            texts.add (group.name);
        return texts;
    }

    // Texts drawn in the default face (the embedded Saira): everything else.
    juce::StringArray defaultFaceTexts (TorvalProcessor& p)
    {
        // The framed titles are checked again here, so those strings must be drawable in the
        // default face as well.
        juce::StringArray texts = framedFaceTexts();
        texts.addArray ({ "MOVE A CONTROL", "CC0123456789", "TEMPLATES",
                          "Set this module only: factory templates, yours, or save the current one",
                          "TURN OFF  (every setting stays)", "TURN ON",
                          "RESET MULTIBAND  (its settings back to the start; UNDO takes it back)",
                          "LOW CUT", "LOW FREQ", "LOW", "MID FREQ", "MID", "MID Q", "HIGH FREQ", "HIGH",
                          "X-OVER LOW", "LOW THRESH", "LOW RATIO", "LOW GAIN", "MID THRESH", "MID RATIO", "MID GAIN",
                          "X-OVER HIGH", "HIGH THRESH", "HIGH RATIO", "HIGH GAIN", "ATTACK", "RELEASE",
                          "THRESH", "RATIO", "MAKEUP", "WIDTH", "BASS MONO", "DRIVE", "MIX", "GAIN", "CEILING",
                          "LEVEL MATCH", "BYPASS", "<", ">", emDash, middleDot + " " });
        // Only the text of each help pair is drawn, so the ID is ignored.
        for (const auto& [id, text] : velm::torval::ui::helpTextList())
            texts.add (text);

        // Names the preset key, the menus and the RESET dock show.
        for (const auto& preset : getFactoryPresets())
            texts.addArray ({ preset.name, preset.category });
        for (const auto& t : getModuleTemplates())
            texts.add (t.name);
        // Every genre index from 0 to 5 is looked up.
        for (int genre = 0; genre < 6; ++genre)
            texts.add (genreName (genre));
        for (const auto& group : resetGroupTable())
            texts.add (group.description);

        // The history panel, the RESET dock and the credits page.
        texts.addArray ({ "NOW   OPENED", "CLICK A STEP TO GO THERE", "CLOSE", "Close HISTORY (ESC)", "CHANGE", "12:34:56",
                          "REDO  |  FORWARD 2 STEPS", "UNDO  |  BACK 1 STEP",
                          "RESET", "CANCEL", "SOUND ONLY", "ALL BUT THE TARGET", "EVERYTHING", "Tick everything, ",
                          "RESET (RETURN): what is ticked goes back to the start, as one undo step",
                          "CANCEL (ESC): nothing changes. The RESET key opens it again",
                          "EVERYTHING ELSE STAYS. UNDO TAKES IT BACK.", "  (UNDO takes it back)",
                          "THANK YOU", "VELM TORVAL exists because of these people.", "THANK YOU: the people behind this",
                          "SCROLL = MOVE   CLICK OR ESC = CLOSE" });
        // Credit rows hold UTF-8 bytes. Both the mixed-case and the upper-case forms are checked,
        // so accented capitals must exist too.
        for (const auto& row : velm::thanks::creditsTable())
            for (const auto& text : { juce::String::fromUTF8 (row.text), juce::String::fromUTF8 (row.subtext) })
                texts.addArray ({ text, text.toUpperCase() });

        // A knob shows its parameter's value text while touched.
        for (auto* param : p.getParameters())
            for (float v : { 0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f })
                texts.add (param->getText (v, 24) + param->getLabel());
        return texts;
    }
}

TEST (GlyphCoverage, EveryTextHasItsGlyphsInTheFaceThatDrawsIt)
{
    const Face saira (BinaryData::SairaCondensedSemiBold_ttf, BinaryData::SairaCondensedSemiBold_ttfSize);
    const Face syncopate (BinaryData::SyncopateBold_ttf, BinaryData::SyncopateBold_ttfSize);
    ASSERT_TRUE (saira.loaded());
    ASSERT_TRUE (syncopate.loaded());
    // Control case: Syncopate must report the right arrow U+2192 as missing. A check that never
    // finds anything missing would fail here.
    ASSERT_EQ (syncopate.missingCharacters (juce::String::charToString (0x2192)), juce::String::charToString (0x2192))
        << "the check must see a character the face lacks";

    TorvalProcessor p;
    // Default-face texts are checked against Saira, and framed texts against Syncopate.
    for (const auto& text : defaultFaceTexts (p))
        EXPECT_EQ (saira.missingCharacters (text), juce::String()) << text;
    for (const auto& text : framedFaceTexts())
        EXPECT_EQ (syncopate.missingCharacters (text), juce::String()) << text;
}

TEST (GlyphCoverage, TheFacesJuceDrawsAreTheEmbeddedOnes)
{
    // The look and feel is held on skin 1 for the rest of the test.
    velm::torval::ui::test::ScopedLookAndFeel lnf (1);

    // The plain default font must resolve to Saira Condensed, and uiFont must resolve to
    // Syncopate.
    EXPECT_EQ (juce::Font (12.0f).getTypefacePtr()->getName(), "Saira Condensed");
    EXPECT_EQ (velm::torval::ui::uiFont (11.0f).getTypefacePtr()->getName(), "Syncopate");

    // The em dash and the middle dot draw ink in both faces (a missing glyph draws none).
    for (const auto& font : { juce::Font (20.0f), velm::torval::ui::uiFont (28.0f) })
        for (const auto& text : { emDash, middleDot })
        {
            juce::GlyphArrangement glyphs;
            // Each character is turned into outline paths. An empty path means the face fell back
            // to its empty glyph.
            glyphs.addLineOfText (font, text, 0.0f, 0.0f);
            juce::Path path;
            glyphs.createPath (path);
            EXPECT_FALSE (path.isEmpty()) << font.getTypefaceName() << " " << (int) text[0];
        }
}
