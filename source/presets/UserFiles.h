#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

// Reading and writing the user's own preset and template files.
namespace velm::torval::userfiles
{
    // Files above this size are not presets or templates of ours (a full preset is a few kilobytes).
    constexpr juce::int64 maxFileBytes = 1024 * 1024;

    // Parses a preset or template file; null when it is missing, a folder, empty, larger than
    // maxFileBytes, not UTF-8 text, declares a DTD or is not complete, well-formed XML.
    std::unique_ptr<juce::XmlElement> readXmlFile (const juce::File& file);

    // Writes the element as an XML document (declaration, lines wrapped at 60, CR LF) through a
    // hidden temporary file in the same folder, so the target is replaced only by a complete copy.
    // Creates missing parent folders. Refuses a folder or a read-only file as the target, and
    // counts a short write (a full disk) as the failure it is.
    juce::Result writeXmlFile (const juce::XmlElement& element, const juce::File& target);

    // Asked before an existing file is replaced: calls proceed once the user agrees, never otherwise.
    using ReplaceQuestion = std::function<void (const juce::File& target, std::function<void()> proceed)>;

    // The question as a warning box of the look-and-feel. The answer is dropped when `owner` is
    // gone by then.
    ReplaceQuestion askInAlertWindow (juce::Component& owner);

    // Runs write at once for a new file, after the question for an existing one.
    void writeAfterAsking (const juce::File& target, const ReplaceQuestion& ask, std::function<void()> write);

    // Files matching the pattern directly in the folder (hidden ones left out: the temporary
    // files of an unfinished save), sorted by name, at most `limit`; `total` receives the count
    // before the cut.
    juce::Array<juce::File> listFiles (const juce::File& folder, const juce::String& pattern, int limit, int& total);
}
