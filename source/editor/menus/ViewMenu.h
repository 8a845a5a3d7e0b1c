#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <array>

class VelmTorvalEditor;

// The skin key's menu: the two skins and seven window sizes.
namespace velm::torval::editor
{
    using SizeTable = std::array<float, 7>;
    inline constexpr SizeTable viewSizes { 0.7f, 0.85f, 1.0f, 1.15f, 1.3f, 1.5f, 1.75f };

    // 1 SPACE, 2 VELM (the active skin ticked); 10 + i the size i, ticked when the editor's width
    // is within 2 % of it.
    juce::PopupMenu buildViewMenu (int skin, int editorWidth, const SizeTable& sizes);

    // Acts on a chosen id; nothing when the editor has gone or the menu was dismissed.
    void applyViewMenuResult (juce::Component::SafePointer<VelmTorvalEditor> editor, const SizeTable& sizes, int result);
}
