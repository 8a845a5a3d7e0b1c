/*
 * Builds HostReports through the registered factory when one is set and it returns an object;
 * otherwise it builds the base class, which runs calls directly.
 */
#include "HostReports.h"

HostReports::Factory& HostReports::factory()
{
    static Factory f = nullptr;
    return f;
}

std::unique_ptr<HostReports> HostReports::make (juce::AudioProcessor& processor)
{
    if (auto f = factory())
        if (auto reports = f (processor))
            return reports;

    return std::make_unique<HostReports>();
}
