/*
 * Builds the page that shows every module's full set of controls. The constructor gives each
 * Section its power parameter, except INPUT; a templates chip for EQ, MULTIBAND, GLUE and LIMITER;
 * and knobs bound by parameter ID with their labels, in the order listed. resized stacks three
 * rows of fixed height with 12 px gaps, and the last row takes whatever height remains. The
 * sections are members, so the page adds them as children without owning heap objects, and the
 * processor reference is used only while binding.
 */
#include "DetailPage.h"

#include "processor/TorvalProcessor.h"

namespace velm::torval::ui
{
    DetailPage::DetailPage (TorvalProcessor& p)
    {
        // Multiband's 13 knobs are split over two rows; every other section keeps the default of
        // one row.
        multibandSection.knobRows = 2;

        // INPUT has neither a power lamp nor a templates chip.
        inputSection.addKnob (p, "inputGain", "INPUT");

        eqSection.setPower (p, "eqOn");
        eqSection.addTemplatesChip (p, velm::torval::Module::eq);
        eqSection.addKnob (p, "lowCut", "LOW CUT");
        eqSection.addKnob (p, "lowFreq", "LOW FREQ");
        eqSection.addKnob (p, "lowGain", "LOW");
        eqSection.addKnob (p, "midFreq", "MID FREQ");
        eqSection.addKnob (p, "midGain", "MID");
        eqSection.addKnob (p, "midQ", "MID Q");
        eqSection.addKnob (p, "highFreq", "HIGH FREQ");
        eqSection.addKnob (p, "highGain", "HIGH");

        multibandSection.setPower (p, "mbOn");
        multibandSection.addTemplatesChip (p, velm::torval::Module::multiband);
        multibandSection.addKnob (p, "xoLow", "X-OVER LOW");
        multibandSection.addKnob (p, "mbLowThresh", "LOW THRESH");
        multibandSection.addKnob (p, "mbLowRatio", "LOW RATIO");
        multibandSection.addKnob (p, "mbLowGain", "LOW GAIN");
        multibandSection.addKnob (p, "mbMidThresh", "MID THRESH");
        multibandSection.addKnob (p, "mbMidRatio", "MID RATIO");
        multibandSection.addKnob (p, "mbMidGain", "MID GAIN");
        multibandSection.addKnob (p, "xoHigh", "X-OVER HIGH");
        multibandSection.addKnob (p, "mbHighThresh", "HIGH THRESH");
        multibandSection.addKnob (p, "mbHighRatio", "HIGH RATIO");
        multibandSection.addKnob (p, "mbHighGain", "HIGH GAIN");
        multibandSection.addKnob (p, "mbAttack", "ATTACK");
        multibandSection.addKnob (p, "mbRelease", "RELEASE");

        glueSection.setPower (p, "compOn");
        glueSection.addTemplatesChip (p, velm::torval::Module::glue);
        glueSection.addKnob (p, "compThresh", "THRESH");
        glueSection.addKnob (p, "compRatio", "RATIO");
        glueSection.addKnob (p, "compAttack", "ATTACK");
        glueSection.addKnob (p, "compRelease", "RELEASE");
        glueSection.addKnob (p, "compMakeup", "MAKEUP");

        // STEREO and SATURATE have a power lamp but no templates chip.
        stereoSection.setPower (p, "stereoOn");
        stereoSection.addKnob (p, "width", "WIDTH");
        stereoSection.addKnob (p, "bassMono", "BASS MONO");

        saturateSection.setPower (p, "satOn");
        saturateSection.addKnob (p, "satDrive", "DRIVE");
        saturateSection.addKnob (p, "satMix", "MIX");

        limiterSection.setPower (p, "limOn");
        limiterSection.addTemplatesChip (p, velm::torval::Module::limiter);
        limiterSection.addKnob (p, "limGain", "GAIN");
        limiterSection.addKnob (p, "limCeiling", "CEILING");
        limiterSection.addKnob (p, "limRelease", "RELEASE");
        limiterSection.addKnob (p, "targetLufs", "TARGET");

        // The sections are members of the page, so they are added as children without transferring
        // ownership.
        for (auto* s : { &inputSection, &eqSection, &multibandSection, &glueSection,
                         &stereoSection, &saturateSection, &limiterSection })
            addAndMakeVisible (*s);
    }

    DetailPage::~DetailPage() = default;

    void DetailPage::resized()
    {
        auto area = getLocalBounds();

        // Row 1 is 150 px tall, with INPUT 112 px wide, a 12 px gap and EQ taking the rest.
        auto row1 = area.removeFromTop (150);
        inputSection.setBounds (row1.removeFromLeft (112));
        row1.removeFromLeft (12);
        eqSection.setBounds (row1);

        area.removeFromTop (12);
        // 228 px leaves room for multiband's two knob rows. Together with row 1 and the two gaps,
        // 402 px are fixed; removeFromTop clips to what remains, so a shorter page leaves row 3
        // empty.
        multibandSection.setBounds (area.removeFromTop (228));

        area.removeFromTop (12);
        auto row3 = area;
        // Row 3 is GLUE 330 px, STEREO 152, SATURATE 152 and LIMITER the rest, with 12 px gaps. A
        // width of 1200 leaves LIMITER 1200 - 634 - 36 = 530 px.
        glueSection.setBounds (row3.removeFromLeft (330));
        row3.removeFromLeft (12);
        stereoSection.setBounds (row3.removeFromLeft (152));
        row3.removeFromLeft (12);
        saturateSection.setBounds (row3.removeFromLeft (152));
        row3.removeFromLeft (12);
        limiterSection.setBounds (row3);
    }
}
