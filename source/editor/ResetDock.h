#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

#include "ui/controls/RightClickFree.h"

namespace velm::torval::ui
{
    // A dock of tick chips with quick choices, an apply and a close button and one line of text.
    // Its buttons never take the keyboard focus, so RETURN and ESC always reach the dock.
    class RandomDock : public juce::Component
    {
    public:
        struct Chip { juce::String name, tip; };
        struct Quick { juce::String label; juce::StringArray names; };
        struct Words
        {
            juce::String title, apply, close, applyTip, closeTip, hint;
            bool showAmount = false;
        };

        RandomDock (std::vector<Chip> chips, std::vector<Quick> quicks, const juce::StringArray& initialTicks, Words words);
        ~RandomDock() override;

        void setTicked (const juce::StringArray& names);
        void apply();

        // The names of the ticked chips, in chip order.
        juce::StringArray tickedNames() const;

        int getNumChips() const { return (int) chips.size(); }
        int getNumQuicks() const { return (int) quicks.size(); }
        juce::TextButton& getChip (int i) { return *chips[(size_t) i].button; }
        juce::TextButton& getQuick (int i) { return *quicks[(size_t) i].button; }
        juce::TextButton& getApplyButton() { return applyButton; }
        juce::TextButton& getCloseButton() { return closeButton; }
        juce::Slider& getAmountSlider() { return amountSlider; }
        const Words& getWords() const { return words; }

        void paint (juce::Graphics&) override;
        bool keyPressed (const juce::KeyPress&) override;
        void resized() override;

        std::function<void (const juce::StringArray& names, float amount)> onApply;
        std::function<void()> onClose;
        juce::String message;

    private:
        struct OwnedChip { std::unique_ptr<juce::TextButton> button; juce::String name; };
        struct OwnedQuick { std::unique_ptr<juce::TextButton> button; juce::StringArray names; };

        void updateApplyButton();

        std::vector<OwnedChip> chips;
        std::vector<OwnedQuick> quicks;
        RightClickFree<juce::TextButton> applyButton, closeButton;
        juce::Slider amountSlider;
        Words words;
        bool wide = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RandomDock)
    };

    // The RESET dock: one chip per reset group, SOUND ONLY / ALL BUT THE TARGET / EVERYTHING,
    // SOUND ONLY ticked.
    std::unique_ptr<RandomDock> makeResetDock();

    // The dock's choice as the settings file keeps it: amount "|" ticked names joined by spaces.
    juce::String resetChoiceText (RandomDock& dock);

    // Takes a stored choice back; a text without "|" leaves the dock as it is.
    void applyResetChoice (RandomDock& dock, const juce::String& stored);
}
