#include "GenreTables.h"

const std::vector<GenreProfile>& genreProfiles()
{
    static const std::vector<GenreProfile> table {
        { "Flat", "Neutral start: everything near unity.", {} },
        { "Weight", "Big, mono-solid sub, controlled mids, loud.", {} },
        { "Lustre", "Bright, wide, punchy and competitive loudness.", {} },
        { "Iron", "Dense midrange, tamed cymbals, solid but not over-squashed.", {} },
        { "Hall", "Transparent: keep dynamics, add a little air.", {} },
        { "Drift", "Soft, wide and airy with gentle, slow dynamics.", {} },
    };
    return table;
}

const std::vector<GenreTarget>& genreTargets()
{
    static const std::vector<GenreTarget> table (6);
    return table;
}
