/*
 * A panel of toggle chips, quick-choice buttons, an optional amount slider and apply / close
 * buttons. The chips' toggle states are the only selection it keeps. tickedNames reads them, apply
 * and RETURN pass the ticked names and the amount (0 to 1) to onApply, and close and ESC call
 * onClose. makeResetDock builds the RESET variant from the reset group table. resetChoiceText and
 * applyResetChoice turn the choice into the text "amount|names" and read it back.
 */
#include "ResetDock.h"

#include "processor/ModuleTables.h"
#include "ui/Skin.h"

namespace velm::torval::ui
{
    namespace
    {
        // The same font is used to measure quick labels in resized and to draw the amount text in
        // paint.
        juce::Font dockFont (float height)
        {
            return juce::Font (height).withExtraKerningFactor (0.06f);
        }

        bool noModifiers (const juce::KeyPress& k)
        {
            const auto m = k.getModifiers();
            // A key pressed with Shift, Ctrl or Alt is not taken by the dock, so keyPressed
            // returns false and lets it travel on.
            return ! m.isShiftDown() && ! m.isCtrlDown() && ! m.isAltDown();
        }

        // A button that neither asks for the keyboard focus nor takes it when clicked.
        void keepOffFocus (juce::Component& c)
        {
            c.setWantsKeyboardFocus (false);
            c.setMouseClickGrabsKeyboardFocus (false);
        }

        // Both the starting value and the value a double-click restores.
        constexpr double defaultAmount = 60.0;
    }

    RandomDock::RandomDock (std::vector<Chip> chipList, std::vector<Quick> quickList, const juce::StringArray& initialTicks, Words w)
        : words (std::move (w))
    {
        // The dock itself takes the focus so that RETURN and ESC reach keyPressed.
        setWantsKeyboardFocus (true);

        for (const auto& chip : chipList)
        {
            auto button = std::make_unique<RightClickFree<juce::TextButton>> (chip.name);
            button->setTooltip (chip.tip);
            button->setClickingTogglesState (true);
            button->getProperties().set ("style", "pill");
            // The click has already flipped the toggle, so the apply button's enabled state is
            // brought in line with it here.
            button->onClick = [this]
            {
                updateApplyButton();
                repaint();
            };
            keepOffFocus (*button);
            addAndMakeVisible (*button);
            chips.push_back ({ std::move (button), chip.name });
        }

        for (const auto& quick : quickList)
        {
            auto button = std::make_unique<RightClickFree<juce::TextButton>> (quick.label);
            button->getProperties().set ("style", "pill");
            // The tooltip says "everything" whenever the quick list has as many names as there are
            // chips; only the counts are compared, not the names.
            button->setTooltip ("Tick " + (quick.names.size() == (int) chipList.size() ? juce::String ("everything")
                                                                                          : quick.names.joinIntoString (", ")));
            auto names = quick.names;
            // Each quick owns a copy of its list. setTicked replaces the whole selection, so chips
            // not on the list are unticked.
            button->onClick = [this, names] { setTicked (names); };
            keepOffFocus (*button);
            addAndMakeVisible (*button);
            quicks.push_back ({ std::move (button), quick.names });
        }

        amountSlider.setSliderStyle (juce::Slider::LinearHorizontal);
        amountSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        amountSlider.setRange (0.0, 100.0, 1.0);
        amountSlider.setValue (defaultAmount, juce::dontSendNotification);
        amountSlider.setDoubleClickReturnValue (true, defaultAmount);
        amountSlider.setTooltip ("AMOUNT: subtle (a nudge from where it is) .. wild (anything goes). Double-click = 60%");
        amountSlider.onValueChange = [this] { repaint(); };
        keepOffFocus (amountSlider);
        // The slider is set up even when hidden, and its value still reaches onApply (0.6 by
        // default).
        if (words.showAmount)
            addAndMakeVisible (amountSlider);

        applyButton.getProperties().set ("style", "pill");
        applyButton.setToggleState (true, juce::dontSendNotification);
        applyButton.setButtonText (words.apply);
        applyButton.setTooltip (words.applyTip);
        applyButton.onClick = [this] { apply(); };

        closeButton.getProperties().set ("style", "pill");
        closeButton.setButtonText (words.close);
        closeButton.setTooltip (words.closeTip);
        closeButton.onClick = [this]
        {
            if (onClose != nullptr)
                onClose();
        };

        for (auto* b : { &applyButton, &closeButton })
        {
            keepOffFocus (*b);
            addAndMakeVisible (*b);
        }

        // setTicked also sets the apply button's enabled state to match.
        setTicked (initialTicks);
    }

    RandomDock::~RandomDock() = default;

    void RandomDock::setTicked (const juce::StringArray& names)
    {
        for (auto& chip : chips)
            chip.button->setToggleState (names.contains (chip.name, false), juce::dontSendNotification);
        updateApplyButton();
        repaint();
    }

    juce::StringArray RandomDock::tickedNames() const
    {
        juce::StringArray names;
        // The result follows chip order, not the order of the names passed to setTicked.
        for (const auto& chip : chips)
            if (chip.button->getToggleState())
                names.add (chip.name);
        return names;
    }

    void RandomDock::updateApplyButton()
    {
        applyButton.setEnabled (! tickedNames().isEmpty());
    }

    void RandomDock::apply()
    {
        const auto names = tickedNames();
        // RETURN reaches this even while the apply button is disabled, so an empty selection is
        // checked here too. A slider value of 60 is passed as 0.6.
        if (! names.isEmpty() && onApply != nullptr)
            onApply (names, (float) amountSlider.getValue() / 100.0f);
    }

    bool RandomDock::keyPressed (const juce::KeyPress& k)
    {
        if (! noModifiers (k))
            return false;
        if (k.getKeyCode() == juce::KeyPress::returnKey)
        {
            apply();
            return true;
        }
        if (k.getKeyCode() == juce::KeyPress::escapeKey)
        {
            if (onClose != nullptr)
                onClose();
            return true;
        }
        return false;
    }

    void RandomDock::resized()
    {
        const int W = getWidth(), H = getHeight();
        // A is the content width between the 16 px side margins, and the 38 px at the top are left
        // for the panel title.
        const int A = juce::jmax (W - 32, 0);
        const int n = (int) chips.size();
        auto area = getLocalBounds();
        area.removeFromTop (juce::jmin (H, 38));

        // P is the number of chips per row, each taking about 78 px including its gap, clamped to
        // between 1 and the chip count. Q then stretches the chips to fill A. For example, W = 560
        // gives A = 528, P = 6 and Q = 83, since 6 × 83 + 5 × 6 = 528. Eight chips then take 2
        // rows.
        const int P = juce::jlimit (1, juce::jmax (n, 1), (A + 6) / 78);
        const int rows = (n + P - 1) / P;
        const int Q = (A + 6 - 6 * P) / P;

        for (int row = 0; row < rows; ++row)
        {
            // Every jmin keeps the removals from going past what is left when the dock is very
            // small.
            auto band = area.removeFromTop (juce::jmin (area.getHeight(), 24)).withX (16).withWidth (A);
            for (int i = row * P; i < juce::jmin (n, (row + 1) * P); ++i)
            {
                chips[(size_t) i].button->setBounds (band.removeFromLeft (juce::jmin (Q, band.getWidth())));
                band.removeFromLeft (juce::jmin (6, band.getWidth()));
            }
            area.removeFromTop (juce::jmin (6, area.getHeight()));
        }

        area.removeFromTop (juce::jmin (4, area.getHeight()));
        // From 540 px up there is room for the AMOUNT label and for wider quick buttons.
        wide = W >= 540;
        auto band = area.removeFromTop (juce::jmin (area.getHeight(), 24)).withX (16).withWidth (A);
        int quickEnd = 16;
        for (auto& quick : quicks)
        {
            // A quick button is its label's width plus 22 px, at least 66 (or 56 when narrow), and
            // never wider than what is left of the band.
            const int natural = (int) dockFont (12.5f).getStringWidthFloat (quick.button->getButtonText()) + 22;
            const int width = juce::jmin (juce::jmax (natural, wide ? 66 : 56), band.getWidth());
            quick.button->setBounds (band.removeFromLeft (width));
            quickEnd = quick.button->getRight();
            band.removeFromLeft (juce::jmin (6, band.getWidth()));
        }

        // The 70 px gap leaves room for the AMOUNT label, which paint draws 64 px left of the
        // slider. The 96 px held back on the right is for the word and percent drawn 8 px past the
        // slider.
        const int sliderX = quickEnd + 6 + (wide ? 70 : 4);
        amountSlider.setBounds (sliderX, band.getY(), juce::jmin (W - sliderX - 96, 160), band.getHeight());

        const int bottom = juce::jmin (H, 36);
        const int buttonHeight = juce::jmax (bottom - 12, 0);
        // Apply sits flush with the right margin, and close sits 6 px to its left. Both take the
        // bottom strip minus 12 px.
        applyButton.setBounds (16 + A - 88, H - bottom, 88, buttonHeight);
        closeButton.setBounds (applyButton.getX() - 6 - 76, H - bottom, 76, buttonHeight);
    }

    void RandomDock::paint (juce::Graphics& g)
    {
        const auto& p = currentPalette();
        const auto area = getLocalBounds().toFloat();
        g.setColour (p.entry (0, 0xf0));
        g.fillRoundedRectangle (area, 3.0f);
        drawPanel (g, area, 3.0f, words.title);

        g.setFont (dockFont (12.5f));
        if (words.showAmount)
        {
            const auto s = amountSlider.getBounds();
            if (wide)
            {
                g.setColour (p.entry (7));
                g.drawText ("AMOUNT", s.getX() - 64, s.getY(), 58, s.getHeight(), juce::Justification::centredRight, true);
            }
            const double v = amountSlider.getValue();
            // Thresholds sit at 25, 50 and 80. For example, 24 gives SUBTLE, 60 gives "BOLD  60%"
            // and 80 gives WILD.
            const char* word = v < 25.0 ? "SUBTLE" : v < 50.0 ? "MILD" : v < 80.0 ? "BOLD" : "WILD";
            g.setColour (p.entry (8));
            g.drawText (juce::String (word) + "  " + juce::String ((int) v) + "%", s.getRight() + 8, s.getY(), 90, s.getHeight(),
                        juce::Justification::centredLeft, true);
        }

        g.setFont (dockFont (13.0f));
        // A non-empty message replaces the hint. The text ends 12 px short of the close button.
        g.setColour (message.isNotEmpty() ? p.entry (8, 0xcc) : p.entry (7));
        g.drawText (message.isNotEmpty() ? message : words.hint, 16, getHeight() - 36, closeButton.getX() - 28, 24,
                    juce::Justification::centredLeft, true);
    }

    //==============================================================================
    std::unique_ptr<RandomDock> makeResetDock()
    {
        std::vector<RandomDock::Chip> chips;
        juce::StringArray everything, allButTarget;
        for (const auto& row : resetGroupTable())
        {
            chips.push_back ({ row.name, row.description });
            everything.add (row.name);
            // Every chip except TARGET goes into the ALL BUT THE TARGET list.
            if (juce::String (row.name) != "TARGET")
                allButTarget.add (row.name);
        }

        juce::StringArray soundOnly;
        // SOUND ONLY comes from the module names, not the chip table. Any of those that name no
        // chip are ignored by setTicked.
        for (const auto* name : moduleNames)
            soundOnly.add (name);

        RandomDock::Words words;
        words.title = "RESET";
        words.apply = "RESET";
        words.close = "CANCEL";
        words.applyTip = "RESET (RETURN): what is ticked goes back to the start, as one undo step";
        words.closeTip = "CANCEL (ESC): nothing changes. The RESET key opens it again";
        words.hint = "EVERYTHING ELSE STAYS. UNDO TAKES IT BACK.";
        words.showAmount = false;

        return std::make_unique<RandomDock> (std::move (chips),
                                             std::vector<RandomDock::Quick> { { "SOUND ONLY", soundOnly },
                                                                              { "ALL BUT THE TARGET", allButTarget },
                                                                              { "EVERYTHING", everything } },
                                             soundOnly, std::move (words));
    }

    juce::String resetChoiceText (RandomDock& dock)
    {
        // For example, an amount of 60 with A and B ticked gives "60|A B".
        return juce::String (juce::roundToInt (dock.getAmountSlider().getValue())) + "|" + dock.tickedNames().joinIntoString (" ");
    }

    void applyResetChoice (RandomDock& dock, const juce::String& stored)
    {
        if (! stored.containsChar ('|'))
            return;
        // The text before "|" is clamped to 0 to 100, so "250|X" sets 100.
        const auto amount = juce::jlimit ((juce::int64) 0, (juce::int64) 100, stored.upToFirstOccurrenceOf ("|", false, false).getLargeIntValue());
        dock.getAmountSlider().setValue ((double) amount, juce::dontSendNotification);
        // An empty part after "|" ticks nothing, which leaves the apply button disabled.
        dock.setTicked (juce::StringArray::fromTokens (stored.fromFirstOccurrenceOf ("|", false, false), " ", ""));
    }
}
