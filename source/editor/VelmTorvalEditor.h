#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>
#include <vector>

#include "editor/Credits.h"
#include "editor/Header.h"
#include "editor/ResetDock.h"
#include "ui/HistoryPanel.h"
#include "ui/TorvalLookAndFeel.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/GroupResetter.h"
#include "ui/controls/PressObserver.h"
#include "ui/pages/AssistPage.h"
#include "ui/pages/DetailPage.h"
#include "ui/pages/TorvalPage.h"

class TorvalProcessor;

// The processor's editor: one 1000 x 640 canvas, scaled as a whole to the window (70 to 175 %).
class VelmTorvalEditor : public juce::AudioProcessorEditor,
                         public juce::Timer,
                         public velm::torval::ui::PressObserver,
                         public velm::torval::ui::GroupResetter
{
public:
    explicit VelmTorvalEditor (TorvalProcessor&);
    ~VelmTorvalEditor() override;

    static constexpr int canvasWidth = 1000;
    static constexpr int canvasHeight = 640;

    // The canvas: everything the user sees, in logical units.
    class Content : public juce::Component
    {
    public:
        explicit Content (VelmTorvalEditor& e) : owner (e) {}

        void paint (juce::Graphics&) override;
        void resized() override { owner.layoutContent(); }

        VelmTorvalEditor& owner;

    private:
        static void drawNightSky (juce::Graphics&, float w, float h);
        void paintBackdrop (juce::Graphics&);

        juce::Image backdrop;
        const void* backdropPalette = nullptr;

        JUCE_DECLARE_NON_COPYABLE (Content)
    };

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void timerCallback() override;

    void controlPressStarting (juce::Component& control, const juce::MouseEvent& press) override;
    void resetGroups (const juce::StringArray& names) override;

    void setPage (int page);
    void layoutContent();
    void nameLastChange();
    void setSkin (int skin);

    // The header's menus and the save dialog (editor/menus).
    void showViewMenu();
    void showPresetMenu();
    void savePreset();
    void showMidiLinks();

    // Open or close the history panel and the RESET dock; show the credits page.
    void toggleHistory();
    void toggleResetPanel();
    void showCredits();

    // The width of "VELM TORVAL" in the active skin's title font.
    static int titleWidth();
    // The meters' strip in canvas units (labels and segments of both rows).
    static juce::Rectangle<int> meterArea();

    // Writes values still waiting for the parameter state's timer into the current undo step.
    void flushParameterState();

    TorvalProcessor& processor;
    velm::torval::LookAndFeel lookAndFeel;
    Content content { *this };
    velm::torval::ui::LearnableButton prevButton { "<" };
    velm::torval::ui::LearnableButton nextButton { ">" };
    velm::torval::ui::LearnableButton presetButton;
    velm::torval::ui::LearnableButton saveButton { "SAVE" };
    velm::torval::ui::IconKey midiKey { "MIDI", 5 };
    TorvalSkinButton skinButton;
    velm::torval::ui::IconKey undoKey { "UNDO (cmd-Z)", 1 };
    velm::torval::ui::IconKey redoKey { "REDO (cmd-shift-Z)", 2 };
    velm::torval::ui::IconKey historyKey { "HISTORY: every change, newest at the top; click one to go back to it", 3 };
    velm::torval::ui::IconKey resetKey { "RESET: choose what to reset (SOUND ONLY, ALL BUT THE TARGET, EVERYTHING, or module by module). "
                                         "Everything else stays; UNDO takes it back. The genre, the A / B slots, the skin and size always stay", 4 };
    std::unique_ptr<velm::torval::ui::HistoryPanel> historyPanel;
    // Only while the pointer is over the editor: the window and the desktop's watch it starts ask
    // the X server for the pointer ten times a second each, for tips no one can see.
    std::unique_ptr<juce::TooltipWindow> tooltipWindow;
    void updateTooltipWindow();
    std::unique_ptr<velm::torval::ui::RandomDock> resetDock;
    velm::thanks::NameSpot nameSpot;
    velm::thanks::Page creditsPage;
    std::vector<float> valueSnapshot;
    int pressCount = 0;
    std::unique_ptr<juce::PropertiesFile> settings;
    velm::torval::ui::LearnableButton tabs[3];
    velm::torval::ui::TorvalPage torvalPage;
    velm::torval::ui::DetailPage detailPage;
    velm::torval::ui::AssistPage assistPage;
    int pageIndex = 0;
    float inLevel = 0.0f, outLevel = 0.0f;
    std::unique_ptr<juce::FileChooser> fileChooser;
    juce::String midiSignature;

    // Opens the MIDI learn menu of a target at its control (replaceable, so tests can watch it).
    std::function<void (int target, juce::Component& control)> openMidiMenu;

    // Levels the meters were last repainted with.
    float paintedInLevel = 0.0f, paintedOutLevel = 0.0f;

    // The gesture step opened by the last press: lets a naming leave other steps alone.
    const juce::UndoableAction* actionBeforePress = nullptr;
    // A press a control announced before changing anything; its listener call is skipped.
    juce::Time observedPressTime;
    juce::Component* observedPressComponent = nullptr;
    // The last press or release handled (a press on the editor itself arrives twice).
    juce::Time lastPressTime, lastReleaseTime;

    // The wheel burst in progress: its dial, its step and when it last moved.
    juce::Component::SafePointer<juce::Slider> wheelSlider;
    juce::String wheelStepName;
    juce::uint32 wheelLastMs = 0;
    int wheelPressCount = -1;
    juce::Time lastWheelTime;

    static constexpr juce::uint32 wheelBurstGapMs = 600;

private:
    void beginGestureStep();
    bool newestStepIsGesturesOwn() const;
    void renameNewestStep (const juce::String& name);
    void moveDialByWheel (juce::Slider& dial, const juce::MouseEvent&, const juce::MouseWheelDetails&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmTorvalEditor)
};
