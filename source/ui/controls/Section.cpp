/*
 * Builds a titled panel that lays out knobs in a grid, with an optional power lamp, extra chips
 * along the top right, and top and bottom views. When the lamp is off, the knobs and the top view
 * are dimmed. The panel background is cached as an image per size, palette and title. A right
 * click opens a menu to toggle power or reset the section. A reset goes to the nearest
 * GroupResetter for titles in resetGroupTable, or else sets every parameter found by
 * collectParamIds back to its default inside one named undo step.
 */
#include "Section.h"

#include "presets/TemplatesChip.h"
#include "processor/TorvalProcessor.h"
#include "ui/Skin.h"
#include "ui/UndoNames.h"
#include "ui/controls/GroupResetter.h"

namespace velm::torval::ui
{
    // Depth first over the whole subtree, this component before its children; each ID is kept
    // once, in the order first met.
    void collectParamIds (juce::Component& component, juce::StringArray& ids)
    {
        const auto& properties = component.getProperties();
        if (properties.contains ("velmParam"))
            ids.addIfNotAlreadyThere (properties["velmParam"].toString());

        for (auto* child : component.getChildren())
            collectParamIds (*child, ids);
    }

    namespace
    {
        // The parameter state writes values into its tree (and the undo manager) on its own
        // timer; writing them now keeps each change in the step it belongs to.
        void flushParameterState (TorvalProcessor& processor)
        {
            // Called for its side effect of writing pending values into the tree; the returned
            // copy is discarded.
            processor.apvts.copyState();
        }

        void setNormalisedWithGesture (juce::RangedAudioParameter& param, float normalised)
        {
            // Wrapping the set in begin and end gestures lets a host record it as one complete
            // edit.
            param.beginChangeGesture();
            param.setValueNotifyingHost (normalised);
            param.endChangeGesture();
        }
    }

    //==============================================================================
    Section::Section (const juce::String& sectionTitle)
        : title (sectionTitle)
    {
    }

    Section::~Section()
    {
        powerLed.reset();
        extraChildren.clear();
    }

    void Section::addKnob (TorvalProcessor& processor, const juce::String& paramId, const juce::String& label)
    {
        knobs.push_back (std::make_unique<Knob> (processor, paramId, label));
        addAndMakeVisible (*knobs.back());
    }

    void Section::setPower (TorvalProcessor& processor, const juce::String& paramId)
    {
        powerLed = std::make_unique<PowerLed> (processor, paramId);
        powerParamId = paramId;
        // Runs on every value the lamp's attachment reports, so dimming follows any change of the
        // power parameter, not only clicks.
        powerLed->onChange = [this] { updateDimming(); };
        // Needed now because the lamp's initial update ran before onChange was set.
        updateDimming();
        addAndMakeVisible (*powerLed);
    }

    void Section::addTemplatesChip (TorvalProcessor& processor, velm::torval::Module module)
    {
        auto chip = std::make_unique<TemplatesChip> (processor, module, 0);
        addAndMakeVisible (*chip);
        extraChildren.push_back (std::move (chip));
    }

    void Section::updateDimming()
    {
        // Only the knobs and the top view are dimmed; the bottom view and the extra children keep
        // full alpha.
        const auto alpha = (powerLed == nullptr || powerLed->isOn) ? 1.0f : 0.45f;
        for (auto& knob : knobs)
            knob->setAlpha (alpha);
        if (topView != nullptr)
            topView->setAlpha (alpha);
        repaint();
    }

    //==============================================================================
    void Section::resized()
    {
        const auto w = getWidth(), h = getHeight();

        if (powerLed != nullptr)
        {
            powerLed->setBounds (12, 11, 20, 20);
            updateDimming();
        }

        auto x = w - 12;
        // Extra children are placed right to left from 12 pixels inside the right edge, the last
        // added rightmost, with 6-pixel gaps.
        for (auto it = extraChildren.rbegin(); it != extraChildren.rend(); ++it)
        {
            auto& child = **it;
            int bw;
            // Text buttons are sized to their text plus 22 pixels, at least 44; text 40 pixels
            // wide gives 62. Other children keep their width, or 56 when it is zero.
            if (auto* button = dynamic_cast<juce::TextButton*> (&child))
                bw = juce::jmax (44, (int) juce::Font (12.5f, juce::Font::plain).withExtraKerningFactor (0.06f)
                                                .getStringWidthFloat (button->getButtonText()) + 22);
            else
                bw = child.getWidth() > 0 ? child.getWidth() : 56;

            x -= bw;
            child.setBounds (x, 10, bw, 22);
            x -= 6;
        }

        // Space below the 50-pixel header, minus a 10-pixel bottom margin, is shared in order:
        // bottom view, then top view plus a gap of up to 6, then knobs. With h 300, bottom 40 and
        // top 80, the bottom view sits at y 250 and the grid starts at y 136 with 114 pixels left.
        auto avail = juce::jmax (h - 60, 0);
        const auto viewWidth = juce::jmax (w - 24, 0);

        if (bottomView != nullptr)
        {
            const auto hb = juce::jmin (avail, bottomViewHeight);
            avail -= hb;
            bottomView->setBounds (12, 50 + avail, viewWidth, juce::jmax (hb, 0));
        }

        auto gridTop = 50;
        if (topView != nullptr)
        {
            const auto ht = juce::jmin (avail, topViewHeight);
            avail -= ht;
            topView->setBounds (12, 50, viewWidth, juce::jmax (ht, 0));
            const auto gap = juce::jmin (avail, 6);
            gridTop = 50 + ht + gap;
            avail -= gap;
        }

        const auto n = (int) knobs.size();
        if (n == 0)
            return;

        const auto rowsWanted = juce::jmax (1, knobRows);
        // Columns come from the wanted rows, then rows are recomputed so no row is empty. Four
        // knobs with knobRows 3 give 2 columns and 2 rows; seven knobs with knobRows 2 give 4 and
        // 3 per row.
        const auto columns = (n + rowsWanted - 1) / rowsWanted;
        const auto rows = (n + columns - 1) / columns;
        const auto rowHeight = avail / rows;
        const auto gridWidth = juce::jmax (w - 16, 0);
        const auto cellWidth = gridWidth / columns;

        auto y = gridTop;
        auto heightLeft = avail;
        for (int r = 0; r < rows; ++r)
        {
            const auto first = r * columns;
            const auto last = juce::jmin (n, (r + 1) * columns);
            const auto k = last - first;
            const auto rowH = juce::jmax (0, juce::jmin (rowHeight, heightLeft));
            // Short rows are centred by half the unused width plus the 8-pixel margin; with
            // gridWidth 400, cells 100 and 3 knobs, cx starts at 58.
            auto cx = (gridWidth - k * cellWidth) / 2 + 8;

            for (int i = first; i < last; ++i, cx += cellWidth)
                knobs[(size_t) i]->setBounds (cx, y, cellWidth, rowH);

            y += rowH;
            heightLeft -= rowH;
        }
    }

    void Section::drawBackground (juce::Graphics& g, const juce::String& panelTitle)
    {
        const auto bounds = getLocalBounds().toFloat();

        // Only where the cache lands pixel for pixel; a scaled context draws the panel directly.
        if (g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f || getWidth() <= 0 || getHeight() <= 0)
        {
            // Also taken for a zero-sized component, which cannot back an image.
            drawPanel (g, bounds, 10.0f, panelTitle);
            return;
        }

        // The palette is compared by address, so the cache is rebuilt when currentPalette()
        // returns a different object.
        const void* palette = &currentPalette();
        if (backgroundCache.getWidth() != getWidth() || backgroundCache.getHeight() != getHeight()
            || backgroundPalette != palette || backgroundTitle != panelTitle)
        {
            // The true clears the new image to transparent, so whatever drawPanel leaves undrawn
            // stays see-through.
            backgroundCache = juce::Image (juce::Image::ARGB, getWidth(), getHeight(), true, juce::SoftwareImageType());
            juce::Graphics cg (backgroundCache);
            drawPanel (cg, bounds, 10.0f, panelTitle);
            backgroundPalette = palette;
            backgroundTitle = panelTitle;
        }

        g.drawImageAt (backgroundCache, 0, 0);
    }

    void Section::paint (juce::Graphics& g)
    {
        if (powerLed == nullptr)
        {
            drawBackground (g, title);
            return;
        }

        // With a lamp, the title is drawn here beside it at x 36, so it can take a colour that
        // depends on power; the empty title keeps the cached panel free of text.
        drawBackground (g, {});

        const auto& p = currentPalette();
        if (! powerLed->isOn)
            g.setColour (p.entry (7, 0x99));
        else
            g.setColour (p.flag ? p.entry (8, 0xbf) : p.entry (7));

        g.setFont (p.flag ? uiFont (11.0f) : juce::Font (13.5f, juce::Font::plain).withExtraKerningFactor (0.06f));
        g.drawText (title, juce::Rectangle<int> (36, 10, getWidth() - 44, 22), juce::Justification::centredLeft, true);
    }

    //==============================================================================
    bool Section::buildMenu (juce::PopupMenu& menu, MenuContext& context)
    {
        // Untitled sections offer no menu, and false makes mouseDown show nothing.
        if (title.isEmpty())
            return false;

        auto* editor = findParentComponentOfClass<juce::AudioProcessorEditor>();
        auto* processor = editor != nullptr ? dynamic_cast<TorvalProcessor*> (editor->getAudioProcessor()) : nullptr;
        if (processor == nullptr)
            return false;

        bool isGroup = false;
        // A title matching any entry in resetGroupTable makes this a group, whose reset goes to
        // the editor's GroupResetter when one is found.
        for (const auto& group : resetGroupTable())
            isGroup = isGroup || title == group.name;

        juce::StringArray ids;
        collectParamIds (*this, ids);

        // A section with no bound controls still gets a menu if it is a group.
        if (ids.isEmpty() && ! isGroup)
            return false;

        // The context is copied into the async menu callback, so it must carry everything
        // applyMenuResult needs, including a section reference checked later with getComponent().
        context = {};
        context.section = this;
        context.processor = processor;
        context.isGroup = isGroup;
        context.title = title;
        context.ids = ids;

        menu.addSectionHeader (title);

        if (powerParamId.isNotEmpty())
        {
            if (auto* power = processor->apvts.getParameter (powerParamId))
            {
                context.powerParam = power;
                // wasOn records the state when the menu opened; choosing the item sets the
                // opposite of that, whatever the value became meanwhile.
                context.wasOn = power->getValue() >= 0.5f;
                menu.addItem (1, context.wasOn ? "TURN OFF  (every setting stays)" : "TURN ON");
            }
        }

        // Item IDs 1 and 2 are the ones applyMenuResult tests.
        menu.addItem (2, "RESET " + title + "  (its settings back to the start; UNDO takes it back)");
        return true;
    }

    void Section::mouseDown (const juce::MouseEvent& e)
    {
        if (! e.mods.isRightButtonDown())
            return;

        juce::PopupMenu menu;
        MenuContext context;
        if (! buildMenu (menu, context))
            return;

        menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                            [context] (int result) { applyMenuResult (context, result); });
    }

    void Section::applyMenuResult (const MenuContext& context, int result)
    {
        // The section may be gone by the time the menu returns, and a result of 0 or less means no
        // item was chosen.
        auto* section = context.section.getComponent();
        if (section == nullptr || result <= 0 || context.processor == nullptr)
            return;

        auto& processor = *context.processor;

        if (result == 2)
        {
            if (context.isGroup)
            {
                // Without a GroupResetter above the section, a group falls through to the plain
                // reset below.
                if (auto* resetter = section->findParentComponentOfClass<GroupResetter>())
                {
                    resetter->resetGroups (juce::StringArray (context.title));
                    return;
                }
            }

            // Flushing before the new transaction keeps earlier pending edits out of the reset
            // step; the flush after it puts the reset's own writes into it.
            flushParameterState (processor);
            processor.undoManager.beginNewTransaction (makeTransactionName ("RESET  " + context.title));

            for (const auto& id : context.ids)
            {
                auto* param = processor.apvts.getParameter (id);
                // bypass and levelMatch are skipped by this loop even when the section holds them.
                if (param == nullptr || id == "bypass" || id == "levelMatch")
                    continue;
                // getDefaultValue is normalised, which is the 0-to-1 input setValueNotifyingHost
                // takes.
                setNormalisedWithGesture (*param, param->getDefaultValue());
            }

            flushParameterState (processor);
            return;
        }

        if (result == 1 && context.powerParam != nullptr)
        {
            flushParameterState (processor);
            // A section titled DRIVE that was on when the menu opened gives the step "DRIVE  OFF"
            // followed by the time suffix.
            processor.undoManager.beginNewTransaction (makeTransactionName (context.title + (context.wasOn ? "  OFF" : "  ON")));
            setNormalisedWithGesture (*context.powerParam, context.wasOn ? 0.0f : 1.0f);
            flushParameterState (processor);
        }
    }
}
