/*
 * Builds the skin key's menu and applies the choice. Skin ids call setSkin. Size ids resize the
 * editor to the canvas times the chosen factor and store that factor as the "scale" setting. The
 * size table is copied into the callback, so ids are resolved against the same table the menu was
 * built from.
 */
#include "ViewMenu.h"

#include "editor/EditorSettings.h"
#include "editor/VelmTorvalEditor.h"
#include "ui/Skin.h"

#include <cmath>

namespace velm::torval::editor
{
    juce::PopupMenu buildViewMenu (int skin, int editorWidth, const SizeTable& sizes)
    {
        juce::PopupMenu menu;
        menu.addSectionHeader ("SKIN");
        // The ids run the opposite way to the skin indices: id 1 is skin 1, and id 2 is skin 0.
        menu.addItem (1, "SPACE", true, skin == 1);
        menu.addItem (2, "VELM", true, skin == 0);

        menu.addSectionHeader ("SIZE  (or drag the bottom-right corner)");
        // At a width of 1150 the factor is 1.15, so "115 %" is ticked. A dragged width of 1160
        // (1.16) still ticks it. At 1080 (1.08) no size is ticked.
        const double widthFactor = editorWidth / (double) VelmTorvalEditor::canvasWidth;
        for (size_t i = 0; i < sizes.size(); ++i)
            menu.addItem (10 + (int) i, juce::String (juce::roundToInt (sizes[i] * 100.0f)) + " %", true,
                          std::abs (widthFactor - (double) sizes[i]) < 0.02);
        return menu;
    }

    void applyViewMenuResult (juce::Component::SafePointer<VelmTorvalEditor> editor, const SizeTable& sizes, int result)
    {
        if (editor == nullptr || result <= 0)
            return;

        if (result == 1 || result == 2)
        {
            editor->setSkin (result == 1 ? 1 : 0);
        }
        else if (result >= 10 && result < 10 + (int) sizes.size())
        {
            // The factor is clamped to 0.7–1.75, the table's own ends. For example, 1.3 gives a
            // size of 1300 x 832.
            const float f = juce::jlimit (0.7f, 1.75f, sizes[(size_t) (result - 10)]);
            editor->setSize (juce::roundToInt (VelmTorvalEditor::canvasWidth * f),
                             juce::roundToInt (VelmTorvalEditor::canvasHeight * f));
            // Without a settings file the editor is still resized, but the size is not remembered.
            if (editor->settings != nullptr)
                storeSetting (*editor->settings, "scale", (double) f);
        }
    }
}

void VelmTorvalEditor::showViewMenu()
{
    const auto sizes = velm::torval::editor::viewSizes;
    auto menu = velm::torval::editor::buildViewMenu (velm::torval::ui::skinIndex, getWidth(), sizes);
    juce::Component::SafePointer<VelmTorvalEditor> safeThis (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&skinButton),
                        [safeThis, sizes] (int result)
                        {
                            velm::torval::editor::applyViewMenuResult (safeThis, sizes, result);
                        });
}
