/*
 * Checks that the embedded fonts load under their family names, and that an editor created through
 * the processor opens at 1000 x 640 and draws its title.
 */
#include <gtest/gtest.h>

#include "BinaryData.h"
#include "editor/VelmTorvalEditor.h"
#include "processor/TorvalProcessor.h"

TEST (EditorShell, EmbeddedFontsLoadAsTheirFamilies)
{
    struct Case { const void* data; int size; const char* family; };
    const Case cases[] = {
        { BinaryData::SairaCondensedSemiBold_ttf, BinaryData::SairaCondensedSemiBold_ttfSize, "Saira Condensed" },
        { BinaryData::SyncopateBold_ttf, BinaryData::SyncopateBold_ttfSize, "Syncopate" },
    };
    for (const auto& c : cases)
    {
        auto typeface = juce::Typeface::createSystemTypefaceFor (c.data, (size_t) c.size);
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), c.family);
    }
}

TEST (EditorShell, OpensOnTheCanvasAndDrawsItsTitle)
{
    TorvalProcessor p;
    std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 1000);
    EXPECT_EQ (editor->getHeight(), 640);

    // The corner pixel stands for the background. Any differing pixel in the 600 x 80 band is
    // counted as ink.
    const auto image = editor->createComponentSnapshot (editor->getLocalBounds());
    const auto background = image.getPixelAt (5, 5);
    int inked = 0;
    for (int y = 280; y < 360; ++y)
        for (int x = 200; x < 800; ++x)
            if (image.getPixelAt (x, y) != background)
                ++inked;
    EXPECT_GT (inked, 1000) << "title not drawn";

    // As the host wrapper does, the processor is told before the unique_ptr deletes the editor.
    p.editorBeingDeleted (editor.get());
}
