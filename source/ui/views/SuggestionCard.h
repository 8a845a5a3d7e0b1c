#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

#include "ui/controls/Buttons.h"

struct Suggestion;

namespace velm::torval::ui
{
    // One assistant suggestion on the ASSIST page: its finding, its listening tip and the
    // buttons HEAR IT, KEEP and dismiss, which hand the card's position to the page.
    class SuggestionCard : public juce::Component
    {
    public:
        SuggestionCard();
        ~SuggestionCard() override;

        // Shows a suggestion at a position of the list, or hides the card for null.
        void setSuggestion (const Suggestion* suggestion, int position);

        void paint (juce::Graphics&) override;
        void resized() override;

        std::function<void (int)> onHear, onKeep, onDismiss;
        LearnableButton hearButton { "HEAR IT" };
        LearnableButton keepButton { "KEEP" };
        LearnableButton dismissButton { "X" };
        juce::String text, tip;
        // The shown suggestion's key: with the text, it tells the page which entry a click means
        // when the list has changed since the card was drawn.
        juce::String key;
        bool hearing = false;
        int index = -1;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SuggestionCard)
    };
}
