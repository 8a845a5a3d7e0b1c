#pragma once

#include <juce_core/juce_core.h>
#include <memory>
#include <optional>
#include <vector>

#include "processor/ParamValue.h"

class TorvalProcessor;

// Module template files (".velmtorvaltpl"): one module's settings, written and read by its TEMPLATES chip.
namespace velm::torval::templates
{
    // The template menu lists at most this many files; ids 10000 + i stay below the save item's 20000.
    constexpr int maxListedFiles = 500;

    // The root VELMTORVAL_TEMPLATE with "module" and one "PARAM" ("id", "value") per parameter of
    // the module, from the current values.
    std::unique_ptr<juce::XmlElement> makeTemplateXml (TorvalProcessor& processor, int module);

    // The values of a template file of the module. Nothing when the file cannot be read, or is
    // not a template of this module (another root, another module, none of its parameters);
    // `problem` then receives the status line to show.
    std::optional<std::vector<ParamValue>> readTemplateFile (const juce::File& file, int module, juce::String& problem);

    // Applies a template file to the module through applyModuleValues, or changes nothing and
    // says why in the status line. True when applied.
    bool applyTemplateFile (TorvalProcessor& processor, int module, const juce::File& file);

    // Writes the module's current values to the file; a failure is reported in the status line.
    bool writeTemplateFile (TorvalProcessor& processor, int module, const juce::File& target);
}
