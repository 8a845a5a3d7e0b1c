/*
 * Describes every parameter once in a constant spec table and derives from it the ID list, the
 * ID-to-index lookup and the parameter layout. Booleans become AudioParameterBool; all others
 * become AudioParameterFloat with an optional skew and a text function chosen by their Text kind.
 * Table order fixes each parameter's index. exactNormalised searches around convertTo0to1 for a
 * normalised value that survives the parameter's round trip exactly. setWithGesture wraps a single
 * host-notified change in its own gesture.
 */
#include "ParamHelpers.h"

#include <cmath>

namespace ParamHelpers
{
namespace
{
    // Chooses the label and decimal places that attributesFor gives a float parameter.
    enum class Text { dB, ratio, plain2, ms1, ms0, percent, dBTP, lufs, hz, bassMono, boolean };

    struct Spec
    {
        const char* id;
        const char* name;
        // These become the NormalisableRange arguments; an interval of 0 makes the range
        // continuous.
        float start, end, interval;
        bool skewed;       // skew puts the geometric mean of the range at mid travel
        // Given in real units; createLayout turns a boolean default above 0.5 into true.
        float defaultValue;
        Text text;
    };

    // Booleans use start/end/interval 0 and default 0 or 1.
    constexpr Spec specs[numParameters] = {
        { "inputGain",    "Input",                      -12.0f,    12.0f, 0.1f,  false,     0.0f, Text::dB },
        { "eqOn",         "EQ On",                        0.0f,     0.0f, 0.0f,  false,     1.0f, Text::boolean },
        { "lowCut",       "Low Cut",                     10.0f,   150.0f, 0.0f,  true,     20.0f, Text::hz },
        { "lowFreq",      "Low Freq",                    30.0f,   500.0f, 0.0f,  true,    100.0f, Text::hz },
        { "lowGain",      "Low Gain",                   -12.0f,    12.0f, 0.1f,  false,     0.0f, Text::dB },
        { "midFreq",      "Mid Freq",                   150.0f,  8000.0f, 0.0f,  true,   1000.0f, Text::hz },
        { "midGain",      "Mid Gain",                   -12.0f,    12.0f, 0.1f,  false,     0.0f, Text::dB },
        { "midQ",         "Mid Q",                        0.3f,     4.0f, 0.01f, false,     0.7f, Text::plain2 },
        { "highFreq",     "High Freq",                 2000.0f, 18000.0f, 0.0f,  true,  10000.0f, Text::hz },
        { "highGain",     "High Gain",                  -12.0f,    12.0f, 0.1f,  false,     0.0f, Text::dB },
        { "compOn",       "Glue On",                      0.0f,     0.0f, 0.0f,  false,     1.0f, Text::boolean },
        { "compThresh",   "Glue Thresh",                -40.0f,     0.0f, 0.1f,  false,   -18.0f, Text::dB },
        { "compRatio",    "Glue Ratio",                   1.0f,    10.0f, 0.1f,  false,     2.0f, Text::ratio },
        { "compAttack",   "Glue Attack",                  0.1f,   100.0f, 0.0f,  true,     30.0f, Text::ms1 },
        { "compRelease",  "Glue Release",                10.0f,  1000.0f, 0.0f,  true,    150.0f, Text::ms0 },
        { "compMakeup",   "Glue Makeup",                  0.0f,    12.0f, 0.1f,  false,     0.0f, Text::dB },
        { "mbOn",         "Multiband On",                 0.0f,     0.0f, 0.0f,  false,     1.0f, Text::boolean },
        { "xoLow",        "X-over Low",                  40.0f,   600.0f, 0.0f,  true,    150.0f, Text::hz },
        { "xoHigh",       "X-over High",               1000.0f, 12000.0f, 0.0f,  true,   4000.0f, Text::hz },
        { "mbLowThresh",  "Low Thresh",                 -40.0f,     0.0f, 0.1f,  false,   -20.0f, Text::dB },
        { "mbLowRatio",   "Low Ratio",                    1.0f,    10.0f, 0.1f,  false,     2.0f, Text::ratio },
        { "mbLowGain",    "Low Gain",                   -12.0f,    12.0f, 0.1f,  false,     0.0f, Text::dB },
        { "mbMidThresh",  "Mid Thresh",                 -40.0f,     0.0f, 0.1f,  false,   -20.0f, Text::dB },
        { "mbMidRatio",   "Mid Ratio",                    1.0f,    10.0f, 0.1f,  false,     2.0f, Text::ratio },
        { "mbMidGain",    "Mid Gain",                   -12.0f,    12.0f, 0.1f,  false,     0.0f, Text::dB },
        { "mbHighThresh", "High Thresh",                -40.0f,     0.0f, 0.1f,  false,   -20.0f, Text::dB },
        { "mbHighRatio",  "High Ratio",                   1.0f,    10.0f, 0.1f,  false,     2.0f, Text::ratio },
        { "mbHighGain",   "High Gain",                  -12.0f,    12.0f, 0.1f,  false,     0.0f, Text::dB },
        { "mbAttack",     "MB Attack",                    0.1f,   100.0f, 0.0f,  true,     20.0f, Text::ms1 },
        { "mbRelease",    "MB Release",                  10.0f,  1000.0f, 0.0f,  true,    150.0f, Text::ms0 },
        { "satOn",        "Saturation On",                0.0f,     0.0f, 0.0f,  false,     1.0f, Text::boolean },
        { "satDrive",     "Drive",                        0.0f,    18.0f, 0.1f,  false,     3.0f, Text::dB },
        { "satMix",       "Sat Mix",                      0.0f,   100.0f, 1.0f,  false,    50.0f, Text::percent },
        { "stereoOn",     "Stereo On",                    0.0f,     0.0f, 0.0f,  false,     1.0f, Text::boolean },
        { "width",        "Width",                        0.0f,   200.0f, 1.0f,  false,   100.0f, Text::percent },
        { "bassMono",     "Bass Mono",                    0.0f,   300.0f, 1.0f,  false,     0.0f, Text::bassMono },
        { "limOn",        "Limiter On",                   0.0f,     0.0f, 0.0f,  false,     1.0f, Text::boolean },
        { "limGain",      "Limiter Gain",                 0.0f,    24.0f, 0.1f,  false,     0.0f, Text::dB },
        { "limCeiling",   "Ceiling",                     -3.0f,     0.0f, 0.1f,  false,    -1.0f, Text::dBTP },
        { "limRelease",   "Lim Release",                 10.0f,   500.0f, 0.0f,  true,    100.0f, Text::ms0 },
        { "targetLufs",   "Target",                     -23.0f,    -5.0f, 0.5f,  false,   -14.0f, Text::lufs },
        { "bypass",       "Bypass (Delay-Compensated)",   0.0f,     0.0f, 0.0f,  false,     0.0f, Text::boolean },
        { "levelMatch",   "Level Match",                  0.0f,     0.0f, 0.0f,  false,     0.0f, Text::boolean },
    };

    juce::String unitText (float value, const juce::String& label, int decimals)
    {
        // A label that starts with ":" attaches without a space, so a ratio reads "2.0:1" while a
        // gain reads "-3.5 dB"; an empty label gives the bare number, such as "0.70" for Mid Q.
        const juce::String separator = (label.isEmpty() || label.startsWith (":")) ? "" : " ";
        return juce::String (value, decimals) + separator + label;
    }

    juce::String hzText (float value)
    {
        // From 1000 up, the text is kHz with two decimals (2500 gives "2.50 kHz"); below that,
        // whole Hz (99.6 gives "100 Hz").
        if (value >= 1000.0f)
            return juce::String (value / 1000.0f, 2) + " kHz";
        return juce::String (juce::roundToInt (value)) + " Hz";
    }

    juce::String bassMonoText (float value)
    {
        // Anything under 20 Hz reads "Off": 15 gives "Off" and 120 gives "120 Hz".
        if (value < 20.0f)
            return "Off";
        return juce::String (juce::roundToInt (value)) + " Hz";
    }

    juce::AudioParameterFloatAttributes unit (const juce::String& label, int decimals)
    {
        return juce::AudioParameterFloatAttributes()
            .withLabel (label)
            .withStringFromValueFunction ([label, decimals] (float v, int) { return unitText (v, label, decimals); });
    }

    juce::AudioParameterFloatAttributes hz()
    {
        return juce::AudioParameterFloatAttributes()
            .withLabel ("Hz")
            .withStringFromValueFunction ([] (float v, int) { return hzText (v); });
    }

    juce::AudioParameterFloatAttributes attributesFor (Text text)
    {
        switch (text)
        {
            case Text::dB:       return unit ("dB", 1);
            case Text::ratio:    return unit (":1", 1);
            case Text::plain2:   return unit ("", 2);
            case Text::ms1:      return unit ("ms", 1);
            case Text::ms0:      return unit ("ms", 0);
            case Text::percent:  return unit ("%", 0);
            case Text::dBTP:     return unit ("dBTP", 1);
            case Text::lufs:     return unit ("LUFS", 1);
            case Text::hz:       return hz();
            case Text::bassMono:
                return juce::AudioParameterFloatAttributes()
                    .withLabel ("Hz")
                    .withStringFromValueFunction ([] (float v, int) { return bassMonoText (v); });
            // Booleans get default attributes; createLayout builds them as AudioParameterBool and
            // never asks for these.
            case Text::boolean:  break;
        }
        return {};
    }
}

const std::array<const char*, numParameters>& parameterIds()
{
    // Built once, on first call, from the spec table in table order.
    static const auto ids = []
    {
        std::array<const char*, numParameters> result {};
        for (int i = 0; i < numParameters; ++i)
            result[(size_t) i] = specs[i].id;
        return result;
    }();
    return ids;
}

int indexOf (const juce::String& parameterId)
{
    // Linear search with an exact, case-sensitive match.
    for (int i = 0; i < numParameters; ++i)
        if (parameterId == specs[i].id)
            return i;
    return -1;
}

juce::AudioProcessorValueTreeState::ParameterLayout createLayout()
{
    std::vector<std::unique_ptr<juce::RangedAudioParameter>> params;
    params.reserve (numParameters);

    for (const auto& s : specs)
    {
        // Every parameter uses version hint 1.
        const juce::ParameterID pid { s.id, 1 };

        if (s.text == Text::boolean)
        {
            params.push_back (std::make_unique<juce::AudioParameterBool> (pid, s.name, s.defaultValue > 0.5f));
            continue;
        }

        juce::NormalisableRange<float> range (s.start, s.end, s.interval);
        if (s.skewed)
            range.setSkewForCentre (std::sqrt (s.start * s.end));

        params.push_back (std::make_unique<juce::AudioParameterFloat> (pid, s.name, range, s.defaultValue,
                                                                       attributesFor (s.text)));
    }

    // The layout receives the parameters in spec order, which is what makes positions match
    // parameterIds.
    return { params.begin(), params.end() };
}

bool isMonitorParameter (const juce::String& parameterId)
{
    return parameterId == "bypass" || parameterId == "levelMatch";
}

std::optional<float> exactNormalised (const juce::RangedAudioParameter& param, float realValue)
{
    // The parameter keeps convertFrom0to1 (normalised); the parameter state's raw value, which the
    // audio and the host state read, is that value once more through the normalised form.
    auto realFor = [&param] (float normalised)
    {
        // Two trips are modelled: the parameter keeps convertFrom0to1 of the normalised value, and
        // the state's raw value passes through the normalised form once more.
        return param.convertFrom0to1 (param.convertTo0to1 (param.convertFrom0to1 (normalised)));
    };

    const auto first = param.convertTo0to1 (realValue);
    // Usually the direct conversion already reproduces the value, and no search is needed.
    if (realFor (first) == realValue)
        return first;

    auto up = first, down = first;
    // Moves one float step outward on each side per round, up to 16 rounds, staying inside 0 to 1.
    // At equal distance the upper candidate is tried first, and the first exact match wins.
    for (int step = 0; step < 16; ++step)
    {
        up = std::nextafter (up, 2.0f);
        down = std::nextafter (down, -1.0f);
        if (up <= 1.0f && realFor (up) == realValue)
            return up;
        if (down >= 0.0f && realFor (down) == realValue)
            return down;
    }
    // No normalised value within 16 steps on either side gives back exactly this real value.
    return std::nullopt;
}

void setWithGesture (juce::RangedAudioParameter& param, float realValue)
{
    // Begin and end bracket the change, so the host sees one gesture. convertTo0to1 maps the real
    // value into the range's normalised form.
    param.beginChangeGesture();
    param.setValueNotifyingHost (param.convertTo0to1 (realValue));
    param.endChangeGesture();
}
}
