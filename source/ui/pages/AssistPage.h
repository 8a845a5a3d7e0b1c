#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

#include "ui/controls/Buttons.h"
#include "ui/controls/MenuChip.h"
#include "ui/controls/Section.h"
#include "ui/views/SuggestionCard.h"
#include "ui/views/TonalBalance.h"

class TorvalProcessor;

namespace velm::torval::ui
{
    // The third page: Auto-Master (genre, LISTEN / APPLY / CANCEL, progress, tonal balance, report,
    // status) on the left, the assistant's suggestion cards on the right.
    class AssistPage : public juce::Component,
                       public juce::Timer
    {
    public:
        explicit AssistPage (TorvalProcessor&);
        ~AssistPage() override;

        static constexpr int numCards = 5;

        void timerCallback() override;
        void resized() override;
        void paintOverChildren (juce::Graphics&) override;

        void showGenreMenu();
        juce::PopupMenu buildGenreMenu() const;
        // What the genre menu does with its result; it may run after the page is gone.
        static std::function<void (int)> genreMenuHandler (AssistPage&);

        void listen();
        void cancel();
        void apply();

        // The list position of the suggestion a card shows, or -1 when the list has changed and no
        // longer holds it.
        int shownPosition (int cardIndex) const;
        // Gives every card its entry of the current list.
        void refreshCards();

        TorvalProcessor& processor;
        Section autoMasterSection { "AUTO-MASTER" };
        Section assistantSection { "ASSISTANT" };
        MenuChip* targetChip = nullptr;
        LearnableButton listenButton { "LISTEN" };
        LearnableButton applyButton { "APPLY" };
        LearnableButton cancelButton { "CANCEL" };
        TonalBalance tonalBalance;
        SuggestionCard cards[numCards];
        int lastGeneration = -1;
        LearnableButton* showDismissedButton = nullptr;

        // What the page draws itself over its Sections, in page coordinates.
        struct Overlay
        {
            juce::Rectangle<int> explanation, progressBar, progressText, progressBlock, report, status, hint;
        };
        Overlay overlay() const;

    private:
        void actOnCard (int cardIndex, void (TorvalProcessor::*action) (int));
        // Whether a shown card's HEARING differs from its suggestion's auditioning flag.
        bool hearingChanged() const;
        void repaintWhatChanged (bool capturing, double seconds);

        // What the page drew last, so a tick repaints only what changed.
        struct Drawn
        {
            bool capturing = false;
            int barWidth = -1;
            bool barFull = false;
            juce::String progressText;
            juce::String status;
            juce::StringArray report;
            bool listEmpty = true;
        } drawn;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AssistPage)
    };
}
