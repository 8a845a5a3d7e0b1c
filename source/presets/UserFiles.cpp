/*
 * Provides the file helpers behind presets and templates. readXmlFile accepts only a regular,
 * non-empty, size-limited file that contains no NUL byte and is valid UTF-8, strips a BOM and then
 * parses the text. writeXmlFile writes to a hidden temporary file beside the target, checks the
 * written size and only then replaces the target. askInAlertWindow and writeAfterAsking split a
 * save into an optional overwrite question followed by the write. listFiles gives a sorted listing
 * that is capped at a limit.
 */
#include "UserFiles.h"

#include "processor/StateReading.h"

#include <sys/stat.h>

namespace velm::torval::userfiles
{
    namespace
    {
        // The write bits themselves: a process with root rights may write anything, yet a file the
        // user marked read-only is still not ours to replace.
        bool isReadOnly (const juce::File& file)
        {
            // When stat fails, the file counts as writable. The actual write then reports the
            // failure.
            struct stat info {};
            if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0)
                return false;
            // For example, a file with mode 0444 has none of the write bits set, so it counts as
            // read-only even for root. A file whose bits allow writing is still refused when JUCE
            // reports no write access.
            return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ! file.hasWriteAccess();
        }
    }

    std::unique_ptr<juce::XmlElement> readXmlFile (const juce::File& file)
    {
        if (! file.existsAsFile())
            return nullptr;

        const auto size = file.getSize();
        // An empty file and a file larger than maxFileBytes are both rejected before anything is
        // read.
        if (size <= 0 || size > maxFileBytes)
            return nullptr;

        juce::MemoryBlock bytes;
        // If fewer or more bytes arrive than getSize reported, the file is treated as unreadable.
        // This covers a file that changed between the two calls.
        if (! file.loadFileAsData (bytes) || (juce::int64) bytes.getSize() != size)
            return nullptr;

        auto* data = static_cast<const char*> (bytes.getData());
        const auto count = (int) bytes.getSize();
        for (int i = 0; i < count; ++i)
            if (data[i] == 0)
                return nullptr; // not text

        // The validator may look a few bytes ahead of a cut-off sequence: give it zeros to find.
        bytes.append ("\0\0\0\0", 4);
        data = static_cast<const char*> (bytes.getData());
        // count excludes the four padding zeros, so the validator checks only the file's bytes.
        if (! juce::CharPointer_UTF8::isValidString (data, count))
            return nullptr;

        int start = 0;
        // A UTF-8 byte order mark is skipped so that the parser starts at the first character of
        // the text.
        if (count >= 3 && (juce::uint8) data[0] == 0xef && (juce::uint8) data[1] == 0xbb && (juce::uint8) data[2] == 0xbf)
            start = 3;

        return StateReading::parseXml (juce::String (juce::CharPointer_UTF8 (data + start),
                                                     juce::CharPointer_UTF8 (data + count)));
    }

    juce::Result writeXmlFile (const juce::XmlElement& element, const juce::File& target)
    {
        const auto where = target.getFullPathName();
        // A folder at the target path and a read-only file are refused before any temporary file
        // is made.
        if (target.isDirectory())
            return juce::Result::fail (where + " is a folder");
        if (target.existsAsFile() && isReadOnly (target))
            return juce::Result::fail (where + " is read-only");

        const auto folder = target.getParentDirectory();
        if (! folder.isDirectory() && ! folder.createDirectory().wasOk())
            return juce::Result::fail ("the folder " + folder.getFullPathName() + " could not be made");

        juce::MemoryOutputStream text;
        element.writeTo (text, juce::XmlElement::TextFormat());
        const auto expected = (juce::int64) text.getDataSize();

        // The temporary file sits hidden next to the target. Every early return below destroys the
        // TemporaryFile, which deletes the partial file and leaves the target untouched.
        juce::TemporaryFile temp (target, juce::TemporaryFile::useHiddenFile);
        {
            // The inner scope closes the stream before the size check and the replacement run.
            juce::FileOutputStream out (temp.getFile());
            if (! out.openedOk())
                return juce::Result::fail (where + " could not be written");

            const bool written = out.write (text.getData(), text.getDataSize());
            out.flush();
            if (! written || out.getStatus().failed())
                return juce::Result::fail (where + " could not be written");
        }

        // JUCE's stream reports a write that stopped short (a full disk) only by its size.
        if (temp.getFile().getSize() != expected)
            return juce::Result::fail (where + " could not be written (disk full?)");

        // The old file is replaced only after the new content has been written in full and
        // checked.
        if (! temp.overwriteTargetFileWithTemporary())
            return juce::Result::fail (where + " could not be replaced");

        return juce::Result::ok();
    }


    ReplaceQuestion askInAlertWindow (juce::Component& owner)
    {
        juce::Component::SafePointer<juce::Component> safeOwner (&owner);
        // The returned question does nothing once the owner is gone. proceed runs only when the
        // alert returns 1, the owner still exists and proceed is set.
        return [safeOwner] (const juce::File& target, std::function<void()> proceed)
        {
            if (safeOwner == nullptr)
                return;

            const auto options = juce::MessageBoxOptions()
                                     .withIconType (juce::MessageBoxIconType::WarningIcon)
                                     .withTitle ("File already exists")
                                     .withMessage ("There's already a file called: " + target.getFullPathName()
                                                   + "\n\nAre you sure you want to overwrite it?")
                                     .withButton ("Overwrite")
                                     .withButton ("Cancel"); // no associated component: the box may outlive it

            juce::AlertWindow::showAsync (options, [safeOwner, proceed] (int button)
            {
                if (button == 1 && safeOwner != nullptr && proceed != nullptr)
                    proceed();
            });
        };
    }

    void writeAfterAsking (const juce::File& target, const ReplaceQuestion& ask, std::function<void()> write)
    {
        // Without a question, an existing file is overwritten directly. A new file is always
        // written without asking.
        if (target.exists() && ask != nullptr)
            ask (target, std::move (write));
        else
            write();
    }

    juce::Array<juce::File> listFiles (const juce::File& folder, const juce::String& pattern, int limit, int& total)
    {
        // The search covers only the folder itself, not its subfolders, and skips hidden files.
        auto files = folder.findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, false, pattern);
        files.sort();
        total = files.size();
        // For example, 620 matching files with a limit of 500 set total to 620 and return the
        // first 500 in sorted order.
        if (files.size() > limit)
            files.removeRange (limit, files.size() - limit);
        return files;
    }
}
