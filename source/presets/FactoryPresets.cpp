/*
 * Builds the factory preset table once and shares it from then on. The first rows are one
 * "TARGETS" row per genre profile, in profile order; each copies that profile's id/value pairs and
 * stores its own index as the genre. The rows that addStreamingToHallPresets and
 * addDriftToKindredPresets append come after them. getFactoryPresets keeps the result in a
 * function-local static, so the first call builds it and every later call returns that same
 * vector.
 */
#include "FactoryPresets.h"
#include "FactoryPresetRows.h"
#include "assistant/GenreTables.h"

namespace
{
    std::vector<FactoryPreset> makeFactoryPresets()
    {
        std::vector<FactoryPreset> table;
        table.reserve (125);

        // The first rows are the genre profiles themselves, so loading one matches the assistant's genre.
        const auto& profiles = genreProfiles();
        for (size_t genre = 0; genre < profiles.size(); ++genre)
        {
            std::vector<ParamValue> values;
            values.reserve (profiles[genre].values.size());
            for (const auto& setting : profiles[genre].values)
                values.push_back ({ setting.id, setting.value });

            table.push_back ({ profiles[genre].name, "TARGETS", (int) genre, std::move (values) });
        }

        addStreamingToHallPresets (table);
        addDriftToKindredPresets (table);
        return table;
    }
}

const std::vector<FactoryPreset>& getFactoryPresets()
{
    static const std::vector<FactoryPreset> table = makeFactoryPresets();
    return table;
}
