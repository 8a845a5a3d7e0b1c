/*
 * Saves HOME and XDG_CONFIG_HOME, then points both into a new temporary folder. The destructor
 * puts each one back as it was and deletes the folder.
 */
#include "TempHome.h"

#include <cstdlib>

TempHome::TempHome()
{
    if (const char* h = std::getenv ("HOME")) { hadHome = true; oldHome = h; }
    if (const char* c = std::getenv ("XDG_CONFIG_HOME")) { hadConfig = true; oldConfig = c; }

    // createTempFile only picks a name that is not in use yet, so the folder is made in the next
    // step.
    home = juce::File::createTempFile ("velm-home");
    home.createDirectory();

    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
}

TempHome::~TempHome()
{
    // If a variable was absent before, it is unset rather than set to an empty value, so code that
    // reads it finds it missing again.
    if (hadHome) setenv ("HOME", oldHome.toRawUTF8(), 1); else unsetenv ("HOME");
    if (hadConfig) setenv ("XDG_CONFIG_HOME", oldConfig.toRawUTF8(), 1); else unsetenv ("XDG_CONFIG_HOME");
    home.deleteRecursively();
}
