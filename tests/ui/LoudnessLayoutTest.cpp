#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "ui/views/Loudness.h"
#include "ui/views/LoudnessReadings.h"

using namespace velm::torval::ui;

// Every reading the value row can show (integrated loudness above -69 LUFS up to +3, every
// target): the number, "LUFS" and the whole distance text fit their boxes in the fonts they are
// drawn in, inside the row and clear of each other, in both skins. The canvas scales as a whole,
// so what fits here fits at every size from 70 to 175 %.
TEST (LoudnessLayout, TheValueRowHoldsTheWholeReadingInBothSkins)
{
    test::ScopedLookAndFeel lnf;
    TorvalProcessor p;
    const juce::Rectangle<float> row (0.0f, 14.0f, 198.0f, 44.0f); // on the TORVAL page (294 x 152)

    for (int skin : { 0, 1 })
    {
        lnf.setSkin (skin);
        float smallestNumberFont = 1000.0f, widestDistance = 0.0f;
        int cases = 0, failures = 0;
        for (int target2 = -46; target2 <= -10; target2 += 2)
        {
            setParam (p, "targetLufs", 0.5f * (float) target2);
            for (int tenths = -689; tenths <= 30; ++tenths)
            {
                p.outputMeter.integratedLufs = 0.1f * (float) tenths;
                const auto r = LoudnessReadings::read (p);
                ASSERT_TRUE (r.measured);
                const auto l = Loudness::valueRowLayout (row, r.integrated, r.distance);

                const float numberWidth = l.numberFont.getStringWidthFloat (r.integrated);
                const float unitWidth = l.textFont.getStringWidthFloat ("LUFS");
                const float distanceWidth = l.textFont.getStringWidthFloat (r.distance);
                const juce::Rectangle<float> numberText (l.number.getX(), l.number.getY(), numberWidth, l.number.getHeight());
                const juce::Rectangle<float> unitText (l.unit.getX(), l.unit.getY(), unitWidth, l.unit.getHeight());
                const juce::Rectangle<float> distanceText (l.distance.getX(), l.distance.getY(), distanceWidth, l.distance.getHeight());

                const bool fits = numberWidth <= l.number.getWidth() && unitWidth <= l.unit.getWidth()
                               && distanceWidth <= l.distance.getWidth()
                               && row.contains (l.number) && row.contains (l.unit) && row.contains (l.distance)
                               && l.unit.getHeight() >= l.textFont.getHeight() && l.distance.getHeight() >= l.textFont.getHeight()
                               && numberText.getRight() + 4.0f <= unitText.getX()
                               && numberText.getRight() + 4.0f <= distanceText.getX()
                               && ! unitText.intersects (distanceText);
                ++cases;
                if (! fits && ++failures <= 5)
                    ADD_FAILURE() << "skin " << skin << ": " << r.integrated << " LUFS, " << r.distance
                                  << " (number " << numberWidth << " px, distance " << distanceWidth << " px in "
                                  << l.distance.toString() << ")";
                smallestNumberFont = std::min (smallestNumberFont, l.numberFont.getHeight());
                widestDistance = std::max (widestDistance, distanceWidth);

                if (skin == 0)
                {
                    // VELM stays as it was: the number at 38, the unit and the distance after it.
                    EXPECT_EQ (l.numberFont.getHeight(), 38.0f);
                    EXPECT_EQ (l.number, row);
                    EXPECT_EQ (l.unit.getX(), numberWidth + 8.0f);
                    EXPECT_EQ (l.distance.getX(), numberWidth + 44.0f);
                    EXPECT_EQ (l.unit.getY(), row.getY());
                    EXPECT_EQ (l.distance.getHeight(), row.getHeight());
                }
            }
        }
        EXPECT_EQ (failures, 0) << failures << " of " << cases << " readings do not fit in skin " << skin;
        // The number stays the page's big answer.
        EXPECT_GE (smallestNumberFont, 0.9f * uiFont (38.0f).getHeight()) << "skin " << skin;
        EXPECT_GT (widestDistance, 60.0f);
    }
}
