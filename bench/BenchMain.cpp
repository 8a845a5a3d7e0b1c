#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include "support/TempHome.h"

// The main of both benchmark programs.
int main (int argc, char** argv)
{
    // Keeps the benchmarks (and a loaded plug-in) away from the user's real settings and MIDI map.
    TempHome home;
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
