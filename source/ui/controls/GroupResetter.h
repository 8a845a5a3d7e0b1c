#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velm::torval::ui
{
    // The editor's group reset, as a Section reaches it without knowing the editor's class.
    struct GroupResetter
    {
        virtual ~GroupResetter() = default;
        virtual void resetGroups (const juce::StringArray& names) = 0;
    };
}
