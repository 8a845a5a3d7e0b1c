#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>
#include <vector>

#include "processor/ModuleTables.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/Knob.h"

class TorvalProcessor;

namespace velm::torval::ui
{
    // Adds the "velmParam" property of the component and of all its descendants (depth first,
    // each ID once) to ids.
    void collectParamIds (juce::Component& component, juce::StringArray& ids);

    // A titled panel: header (title, optional power lamp, right-aligned chips) and a body with an
    // optional top view, a grid of knobs and an optional bottom view. Right click: its menu.
    class Section : public juce::Component
    {
    public:
        explicit Section (const juce::String& title);
        ~Section() override;

        void addKnob (TorvalProcessor& processor, const juce::String& paramId, const juce::String& label);
        void setPower (TorvalProcessor& processor, const juce::String& paramId);
        void addTemplatesChip (TorvalProcessor& processor, velm::torval::Module module);

        void mouseDown (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;
        void resized() override;

        // What the right-click menu was built from; its result is applied from this alone,
        // since the section or the editor may be gone by the time the menu closes.
        struct MenuContext
        {
            juce::Component::SafePointer<Section> section;
            TorvalProcessor* processor = nullptr;
            juce::RangedAudioParameter* powerParam = nullptr;
            bool wasOn = false;
            bool isGroup = false;
            juce::String title;
            juce::StringArray ids;
        };

        // Fills the menu for a right click; false when the section offers none.
        bool buildMenu (juce::PopupMenu& menu, MenuContext& context);

        // Item 1: power off/on; item 2: RESET. 0 or less: dismissed.
        static void applyMenuResult (const MenuContext& context, int result);

        std::vector<std::unique_ptr<Knob>> knobs;
        juce::String title;
        juce::String powerParamId;
        int knobRows = 1;
        std::vector<std::unique_ptr<juce::Component>> extraChildren;
        std::unique_ptr<PowerLed> powerLed;
        juce::Component* topView = nullptr;
        juce::Component* bottomView = nullptr;
        int topViewHeight = 0;
        int bottomViewHeight = 0;

    private:
        void updateDimming();
        void drawBackground (juce::Graphics& g, const juce::String& panelTitle);

        // The panel under the controls, drawn once per size, skin and title: its gradient is the
        // dearest fill of a page repaint.
        juce::Image backgroundCache;
        const void* backgroundPalette = nullptr;
        juce::String backgroundTitle;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Section)
    };
}
