#include "EditorSettings.h"

#include <cmath>

namespace velm::torval::editor
{
    juce::PropertiesFile::Options settingsOptions()
    {
        juce::PropertiesFile::Options options;
        options.applicationName = "VELM TORVAL";
        options.filenameSuffix = "settings";
        options.folderName = "Morvane";
        options.osxLibrarySubFolder = "Application Support";
        options.commonToAllUsers = false;
        options.ignoreCaseOfKeyNames = false;
        options.doNotSave = false;
        options.millisecondsBeforeSaving = 3000;
        options.storageFormat = juce::PropertiesFile::storeAsXML;
        options.processLock = nullptr;
        return options;
    }

    juce::File settingsFile()
    {
       #if JUCE_LINUX || JUCE_BSD
        // A relative XDG_CONFIG_HOME is invalid by the XDG rules and is ignored.
        const auto xdg = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
        const auto base = juce::File::isAbsolutePath (xdg) ? juce::File (xdg) : juce::File ("~/.config");
        return base.getChildFile ("Morvane").getChildFile ("VELM TORVAL.settings");
       #else
        return settingsOptions().getDefaultFile();
       #endif
    }

    std::unique_ptr<juce::PropertiesFile> openSettings()
    {
        return std::make_unique<juce::PropertiesFile> (settingsFile(), settingsOptions());
    }

    int storedSkin (const juce::PropertiesFile& settings)
    {
        const auto text = settings.getValue ("skin").trim();
        const bool wholeNumber = text.isNotEmpty()
                              && text.substring (text.startsWithChar ('-') ? 1 : 0).containsOnly ("0123456789")
                              && text != "-";
        if (! wholeNumber)
            return 1;
        return text.getIntValue() != 0 ? 1 : 0;
    }

    float storedScale (const juce::PropertiesFile& settings)
    {
        const auto s = (float) settings.getDoubleValue ("scale", 1.0);
        if (! std::isfinite (s))
            return 1.0f;
        return s < 0.7f ? 0.7f : juce::jmin (s, 1.75f);
    }

    namespace
    {
        // Every editor of the process reads and writes the one file under this lock.
        juce::CriticalSection& fileLock()
        {
            static juce::CriticalSection lock;
            return lock;
        }
    }

    void storeSetting (juce::PropertiesFile& settings, const juce::String& key, const juce::var& value)
    {
        // Every open editor holds its own copy of the file, read when it opened: writing that copy
        // back would erase what the others stored since. Take the file as it is now, change the one
        // key and write it back, with no other editor of this process storing in between.
        const juce::ScopedLock oneAtATime (fileLock());
        const juce::ScopedLock lock (settings.getLock());
        settings.reload();
        settings.setValue (key, value);
        settings.saveIfNeeded();
    }

    juce::String readSetting (juce::PropertiesFile& settings, const juce::String& key)
    {
        const juce::ScopedLock oneAtATime (fileLock());
        const juce::ScopedLock lock (settings.getLock());
        settings.reload();
        return settings.getValue (key);
    }
}
