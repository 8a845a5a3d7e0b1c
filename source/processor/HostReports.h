#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <functional>
#include <memory>

// How values the host itself asked for reach it: as values the plug-in's controller holds, not as the
// user's edits, which a DAW queues and may apply after a later restore. The VST3 client supplies the
// real thing; elsewhere (the standalone program, the tests) there is nothing to hold back.
class HostReports
{
public:
    virtual ~HostReports() = default;

    // Runs fn on the message thread with no edit reported to the host; false when there was nothing to
    // hold back (no host that takes edits).
    virtual bool runUnreported (const std::function<void()>& fn)
    {
        fn();
        return false;
    }

    using Factory = std::unique_ptr<HostReports> (*) (juce::AudioProcessor&);

    // Set once by the VST3 client when its module loads.
    static Factory& factory();

    static std::unique_ptr<HostReports> make (juce::AudioProcessor&);
};
