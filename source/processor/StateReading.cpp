#include "StateReading.h"

#include <cfloat>
#include <cmath>

namespace
{
    // JUCE's parser recurses once per level of nesting, so a deeply nested document exhausts the
    // stack. Nesting can never exceed the number of start tags, and no document of ours comes near
    // this many (a full MIDI map has 2048 links).
    constexpr int maxElements = 4096;

    bool hasTooManyElements (const juce::String& text)
    {
        int elements = 0;
        for (auto p = text.getCharPointer(); ! p.isEmpty();)
        {
            if (p.getAndAdvance() != '<')
                continue;

            const auto next = *p;
            if (next != '/' && next != '!' && next != '?' && ++elements > maxElements)
                return true;
        }
        return false;
    }
}

namespace StateReading
{
    std::unique_ptr<juce::XmlElement> parseXml (const juce::String& text)
    {
        if (text.containsIgnoreCase ("<!DOCTYPE") || hasTooManyElements (text))
            return nullptr;

        auto xml = juce::parseXML (text);
        if (xml == nullptr)
            return nullptr;

        // JUCE's parser takes a document cut off inside the root's start or end tag as complete;
        // a state or preset cut short must count as unreadable.
        const auto end = text.trimEnd();
        const auto closed = end.endsWith ("</" + xml->getTagName() + ">")
                         || (xml->getNumChildElements() == 0 && end.endsWith ("/>"));
        if (! closed)
            return nullptr;

        return xml;
    }

    std::unique_ptr<juce::XmlElement> parseXmlFile (const juce::File& file)
    {
        if (! file.existsAsFile())
            return nullptr;

        return parseXml (file.loadFileAsString());
    }

    juce::String hostStateText (const void* data, int sizeInBytes)
    {
        constexpr juce::uint32 magic = 0x21324356; // "VC2!"

        if (data == nullptr || sizeInBytes < 9)
            return {};

        const auto* bytes = static_cast<const char*> (data);
        if (juce::ByteOrder::littleEndianInt (bytes) != magic)
            return {};

        const auto length = (int) juce::ByteOrder::littleEndianInt (bytes + 4);
        if (length <= 0)
            return {};

        // Decoded within [start, end): JUCE's zero-terminated UTF-8 constructor sizes the string by
        // decoding but copies raw bytes, which overruns its buffer on invalid sequences. The ranged
        // decoder may still look up to three bytes past the end, so it reads a zero-padded copy.
        const auto count = (size_t) juce::jmin (length, sizeInBytes - 8);
        juce::MemoryBlock copy (count + 4, true);
        copy.copyFrom (bytes + 8, 0, count);
        const auto* text = static_cast<const char*> (copy.getData());
        return juce::String (juce::CharPointer_UTF8 (text), juce::CharPointer_UTF8 (text + count));
    }

    std::optional<float> finiteValue (const juce::var& value)
    {
        const auto number = static_cast<double> (value);
        if (! std::isfinite (number))
            return std::nullopt;

        return static_cast<float> (juce::jlimit (-(double) FLT_MAX, (double) FLT_MAX, number));
    }

    void dropNonFiniteValues (juce::ValueTree& state)
    {
        // JUCE matches children to parameters by their "id" alone, whatever their type.
        static const juce::Identifier valueId ("value");

        for (auto child : state)
        {
            if (! child.hasProperty (valueId))
                continue;

            const auto number = static_cast<double> (child.getProperty (valueId));
            if (! std::isfinite (number))
                child.removeProperty (valueId, nullptr);
            else if (std::abs (number) > (double) FLT_MAX) // the float conversion itself would be undefined
                child.setProperty (valueId, *finiteValue (number), nullptr);
        }
    }
}
