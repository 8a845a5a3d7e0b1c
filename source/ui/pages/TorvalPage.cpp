/*
 * Builds the main page. A top Section holds the A/B switch, the LEVEL MATCH and BYPASS pills, and
 * the spectrum and loudness views. Below it are six module Sections generated from a static table,
 * each with a power lamp, its knobs, a ModuleView above them and a TemplatesChip below. The page
 * owns the generated sections, indexed by Module value, and their views in owned. A 100 ms timer
 * compares the A/B slot, level-match and bypass state, and the processor's status message with
 * what was last shown, and repaints only the header strip or the status area when they change;
 * paintOverChildren draws the status text over the top section.
 */
#include "TorvalPage.h"

#include "presets/TemplatesChip.h"
#include "processor/ModuleTables.h"
#include "processor/TorvalProcessor.h"
#include "ui/Skin.h"
#include "ui/views/ModuleView.h"

namespace velm::torval::ui
{
    namespace
    {
        // One module column: its power parameter ID and its (parameter ID, label) knob pairs.
        struct ModuleRow
        {
            velm::torval::Module module;
            const char* power;
            std::vector<std::pair<const char*, const char*>> knobs; // parameter ID, label
        };

        const std::vector<ModuleRow>& moduleRows()
        {
            // A function-local static, built on the first call and shared afterwards.
            static const std::vector<ModuleRow> rows {
                { velm::torval::eq, "eqOn", { { "lowGain", "LOW" }, { "midGain", "MID" }, { "highGain", "HIGH" } } },
                { velm::torval::glue, "compOn", { { "compThresh", "THRESH" }, { "compRatio", "RATIO" }, { "compMakeup", "MAKEUP" } } },
                { velm::torval::multiband, "mbOn", { { "mbLowThresh", "LOW" }, { "mbMidThresh", "MID" }, { "mbHighThresh", "HIGH" } } },
                { velm::torval::stereo, "stereoOn", { { "width", "WIDTH" }, { "bassMono", "BASS MONO" } } },
                { velm::torval::saturate, "satOn", { { "satDrive", "DRIVE" }, { "satMix", "MIX" } } },
                { velm::torval::limiter, "limOn", { { "limGain", "GAIN" }, { "limCeiling", "CEILING" }, { "limRelease", "RELEASE" } } },
            };
            return rows;
        }
    }

    TorvalPage::TorvalPage (TorvalProcessor& p)
        : processor (p), spectrum (p), loudness (p)
    {
        auto ab = std::make_unique<AbSwitch> (p);
        ab->setSize (72, 22);
        ab->getProperties().set ("midiTarget", 100002);
        // The raw pointer is kept so the timer can repaint the switch; ownership passes to the
        // section's extraChildren.
        abSwitch = ab.get();
        topSection.addAndMakeVisible (*ab);
        topSection.extraChildren.push_back (std::move (ab));

        auto levelMatch = std::make_unique<Pill> (p, "levelMatch", "LEVEL MATCH", false);
        topSection.addAndMakeVisible (*levelMatch);
        topSection.extraChildren.push_back (std::move (levelMatch));

        auto bypass = std::make_unique<Pill> (p, "bypass", "BYPASS", true);
        topSection.addAndMakeVisible (*bypass);
        topSection.extraChildren.push_back (std::move (bypass));

        topSection.addAndMakeVisible (spectrum);
        topSection.addAndMakeVisible (loudness);
        addAndMakeVisible (topSection);

        for (const auto& row : moduleRows())
        {
            // sections is indexed by the Module value, and resized walks indices 0 to 5.
            // Left-to-right order therefore follows the Module values, not this table's order.
            auto section = std::make_unique<Section> (moduleNames[row.module]);
            section->knobRows = 2;
            section->setPower (p, row.power);
            for (const auto& [id, label] : row.knobs)
                section->addKnob (p, id, label);

            auto view = std::make_unique<ModuleView> (p, row.module);
            // topView and bottomView are non-owning pointers in Section; owned keeps the views
            // alive. 54 px and 22 px are the heights reserved for them.
            section->topView = view.get();
            section->topViewHeight = 54;
            section->addAndMakeVisible (*view);
            owned.push_back (std::move (view));

            auto chip = std::make_unique<TemplatesChip> (p, row.module, 0);
            section->bottomView = chip.get();
            section->bottomViewHeight = 22;
            section->addAndMakeVisible (*chip);
            owned.push_back (std::move (chip));

            addAndMakeVisible (*section);
            sections[row.module] = std::move (section);
        }

        startTimer (100);
    }

    TorvalPage::~TorvalPage()
    {
        stopTimer();
    }

    juce::Rectangle<int> TorvalPage::headerStrip() const
    {
        const int ws = topSection.getWidth(), hs = topSection.getHeight();
        // The rightmost 400 px of the top section, at most 40 px tall, in the section's
        // coordinates. A width of 1000 gives x = 600, and a width of 300 gives the whole width.
        const int x = std::max (0, ws - 400);
        return { x, 0, ws - x, std::max (0, std::min (hs, 40)) };
    }

    TorvalPage::StripState TorvalPage::stripState() const
    {
        const auto& rp = *processor.rawParams;
        // Any non-zero A/B slot collapses to 1, so only the A or B distinction counts as a change.
        return { processor.activeAbSlot == 0 ? 0 : 1, rp.isOn (RawParams::levelMatch), rp.isOn (RawParams::bypass) };
    }

    bool TorvalPage::takeStripChange()
    {
        const auto now = stripState();
        // The first call always reports a change because stripShown starts false. Later calls
        // report one only when the slot, level match or bypass moved, and each report stores the
        // new state.
        if (stripShown && now == shownStrip)
            return false;
        shownStrip = now;
        stripShown = true;
        return true;
    }

    void TorvalPage::timerCallback()
    {
        // A/B changes made elsewhere (MIDI, the ASSIST page) show within one tick; the strip's
        // switches are only redrawn when what they show moved.
        if (takeStripChange())
        {
            const auto strip = headerStrip();
            if (! strip.isEmpty())
                topSection.repaint (strip);
            if (abSwitch != nullptr)
                abSwitch->repaint();
        }

        const int hs = topSection.getHeight();
        if (processor.statusMessage != statusText)
        {
            statusText = processor.statusMessage;
            // The top section's first 40 px, clipped to the page, in page coordinates, because the
            // status text is drawn by the page, not by the section.
            const auto header = juce::Rectangle<int>::leftTopRightBottom (
                std::max (0, topSection.getX()), std::max (0, topSection.getY()),
                std::min (getWidth(), topSection.getRight()),
                std::min (getHeight(), std::max (0, topSection.getY()) + std::min (hs, 40)));
            if (! header.isEmpty())
                repaint (header);
        }
    }

    void TorvalPage::paintOverChildren (juce::Graphics& g)
    {
        if (statusText.isEmpty())
            return;

        g.setColour (currentPalette().entry (7));
        g.setFont (juce::Font (12.5f).withExtraKerningFactor (0.06f));
        // The box starts at x = 250 and ends 330 px before the section's right edge; a width of
        // 1000 gives 250 to 670. Longer text is cut off with an ellipsis.
        g.drawText (statusText, juce::Rectangle<int> (250, 10, std::max (0, topSection.getWidth() - 580), 22),
                    juce::Justification::centredLeft, true);
    }

    void TorvalPage::resized()
    {
        const int W = getWidth(), H = getHeight();

        // The top section is at most 216 px tall. Its inner width, with 10 px margins, is shared
        // between the spectrum and up to 308 px for loudness, which starts 14 px after the
        // spectrum and ends 10 px from the right.
        const int ht = std::min (H, 216);
        topSection.setBounds (0, 0, W, ht);

        const int ws = topSection.getWidth(), hs = topSection.getHeight();
        const int iw = std::max (0, ws - 20), ih = std::max (0, hs - 64), lw = std::min (iw, 308);
        spectrum.setBounds (10, 48, iw - lw, ih);
        loudness.setBounds (iw - lw + 24, 48, std::max (0, lw - 14), ih);

        const int gap = std::min (H - ht, 12);
        const int y = ht + gap, hm = H - ht - gap;
        // 60 px are five 12 px gaps, so W = 1260 gives columns 200 px wide at x = 0, 212, …, 1060.
        // Each width and gap is clipped to what is left of W.
        const int c = (W - 60) / 6;
        int x = 0;
        for (int m = 0; m < 6; ++m)
        {
            const int remaining = std::max (0, W - x);
            const int w = std::max (0, std::min (remaining, c));
            sections[m]->setBounds (x, y, w, hm);
            x += w;
            if (m < 5)
                x += std::min (std::max (0, W - x), 12);
        }
    }
}
