/*
 * Shows one suggestion as a boxed card with its finding and tip on the left and three buttons on
 * the right. setSuggestion copies what is drawn and repaints only on a change. Each click passes
 * the card's stored position to the matching callback.
 */
#include "SuggestionCard.h"

#include "assistant/Suggestion.h"
#include "ui/Skin.h"

namespace velm::torval::ui
{
    namespace
    {
        juce::Font plainFont (float height) { return juce::Font (height).withExtraKerningFactor (0.06f); }
    }

    SuggestionCard::SuggestionCard()
    {
        hearButton.getProperties().set ("style", "pill");
        keepButton.getProperties().set ("style", "pill");
        dismissButton.getProperties().set ("style", "icon");
        dismissButton.setTooltip ("Dismiss (SHOW DISMISSED brings it back)");

        // HEAR IT's on state only ever shows what the processor says.
        hearButton.setClickingTogglesState (false);

        hearButton.onClick = [this] { if (onHear) onHear (index); };
        keepButton.onClick = [this] { if (onKeep) onKeep (index); };
        dismissButton.onClick = [this] { if (onDismiss) onDismiss (index); };

        addAndMakeVisible (hearButton);
        addAndMakeVisible (keepButton);
        addAndMakeVisible (dismissButton);
    }

    SuggestionCard::~SuggestionCard() = default;

    void SuggestionCard::setSuggestion (const Suggestion* suggestion, int position)
    {
        index = position;
        const bool wasVisible = isVisible();
        setVisible (suggestion != nullptr);
        if (suggestion == nullptr)
            return;

        // The list is replaced every 1.5 s, mostly with the same findings: draw only what changed.
        const bool changed = ! wasVisible || text != suggestion->text || tip != suggestion->tip
                          || hearing != suggestion->auditioning;
        // The key is stored but not compared: it is not drawn, so a new key alone does not
        // repaint.
        text = suggestion->text;
        tip = suggestion->tip;
        key = suggestion->key;
        hearing = suggestion->auditioning;
        hearButton.setToggleState (hearing, juce::dontSendNotification);
        hearButton.setButtonText (hearing ? "HEARING" : "HEAR IT");
        if (changed)
            repaint();
    }

    void SuggestionCard::resized()
    {
        // On a wide card the buttons end 10 px from the right edge: at width 400, s is 190, HEAR
        // IT starts at 204 and dismiss ends at 390. At width 200, s is -5 and dismiss ends at 195.
        // (h - 24) / 2 centres the 24 px row vertically.
        const int a = std::max (0, getWidth() - 20);
        const int m = std::min (a, 190);
        const int s = a - (m + (190 - m) / 2);
        const int y = (std::max (0, getHeight()) - 24) / 2;

        hearButton.setBounds (s + 14, y, 90, 24);
        keepButton.setBounds (s + 110, y, 60, 24);
        dismissButton.setBounds (s + 176, y, 24, 24);
    }

    void SuggestionCard::paint (juce::Graphics& g)
    {
        const auto& pal = currentPalette();
        const int w = getWidth(), h = getHeight();

        drawDisplayBox (g, { 0.5f, 0.5f, (float) std::max (0, w - 1), (float) std::max (0, h - 1) }, hearing);

        // The text column leaves 224 px on the right for the buttons. A card narrower than that
        // draws only its box.
        const int tw = std::max (0, w - 224);
        const int ih = std::max (0, h - 16);
        const int th = std::min (ih, 20);
        if (tw <= 0)
            return;

        g.setColour (pal.entry (hearing ? 9 : 8));
        g.setFont (plainFont (15.0f));
        // The finding takes one line, squeezed to 75% width before it is cut. The tip below gets
        // up to three lines.
        g.drawFittedText (text, { 14, 8, tw, th }, juce::Justification::centredLeft, 1, 0.75f);

        g.setColour (pal.entry (7));
        g.setFont (plainFont (12.5f));
        g.drawFittedText (tip, { 14, th + 8, tw, ih - th }, juce::Justification::topLeft, 3, 1.0f);
    }
}
