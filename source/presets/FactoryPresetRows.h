#pragma once

#include "FactoryPresetBuilders.h"
#include "FactoryPresets.h"

// Appends the rows of one category; each row's module lists are joined in the order given.
struct PresetCategory
{
    std::vector<FactoryPreset>& table;
    const char* category;

    void operator() (const char* name, int genre, std::initializer_list<std::vector<ParamValue>> parts) const
    {
        table.push_back ({ name, category, genre, joinValues (parts) });
    }
};

// The rows after the genre targets, split in program order.
void addStreamingToHallPresets (std::vector<FactoryPreset>& table);
void addDriftToKindredPresets (std::vector<FactoryPreset>& table);
