#pragma once

#include <gtest/gtest.h>
#include "processor/TorvalProcessor.h"

// Sets a parameter the way the editor does: through its range, notifying the host.
inline void setParam (TorvalProcessor& p, const juce::String& id, float realValue)
{
    auto* param = p.apvts.getParameter (id);
    jassert (param != nullptr);
    param->beginChangeGesture();
    param->setValueNotifyingHost (param->convertTo0to1 (realValue));
    param->endChangeGesture();
}

inline float getParam (TorvalProcessor& p, const juce::String& id)
{
    return p.apvts.getRawParameterValue (id)->load();
}
