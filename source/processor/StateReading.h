#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>
#include <memory>
#include <optional>

// Careful readers for everything that comes from outside: preset files, template files and host states.
namespace StateReading
{
    // Parses XML text. A document that declares a DTD is refused: JUCE's parser would expand
    // its entities (recursively, and from external files).
    std::unique_ptr<juce::XmlElement> parseXml (const juce::String& text);
    std::unique_ptr<juce::XmlElement> parseXmlFile (const juce::File& file);

    // The XML text of a host-state block ("VC2!", 32-bit length, UTF-8 text, 0), or an empty
    // string when the header is wrong. Reads only the bytes the block holds.
    juce::String hostStateText (const void* data, int sizeInBytes);

    // A stored number as a float; nothing when it is not finite ("nan", "inf", "1e999").
    std::optional<float> finiteValue (const juce::var& value);

    // Drops "value" properties that are not finite numbers from the children of a state tree,
    // so that those parameters take their defaults instead of NaN.
    void dropNonFiniteValues (juce::ValueTree& state);
}
