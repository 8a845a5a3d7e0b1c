/*
 * Tests for the preset popup menu and for saving and loading user preset files, run against a real
 * TorvalProcessor and the real user preset folder on disk. buildPresetMenu fills a caller's file
 * array as it lists the USER entries, and applyPresetMenuResult resolves an id of 1000 or more
 * through that same array, so the array must come from a build of the menu. Ids below 1000 pick
 * factory presets by index + 1. The first test expects the folder not to exist yet, and the later
 * tests leave files in it. Saves go through writeUserPreset or saveToChosenFile, which ask about
 * an existing target before writing.
 */
#include <gtest/gtest.h>

#include "editor/menus/PresetMenu.h"
#include "editor/menus/PresetSave.h"
#include "presets/FactoryPresets.h"
#include "processor/StateTestSupport.h"
#include "processor/TorvalProcessor.h"
#include "support/BadFiles.h"

#include <signal.h>
#include <sys/resource.h>

using namespace velm::torval::editor;

namespace
{
    // Flat copy of one menu entry's fields; sub points into the PopupMenu it was read from, so the
    // menu must outlive the vector, which is why each test holds the menu in a local before
    // calling itemsOf.
    struct Item
    {
        int id;
        juce::String text;
        bool enabled, ticked, separator;
        const juce::PopupMenu* sub;
    };

    // MenuItemIterator is built without recursion here, so only the top level is listed; submenus
    // are read by calling itemsOf on an Item's sub.
    std::vector<Item> itemsOf (const juce::PopupMenu& menu)
    {
        std::vector<Item> items;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& i = it.getItem();
            items.push_back ({ i.itemID, i.text, i.isEnabled, i.isTicked, i.isSeparator, i.subMenu.get() });
        }
        return items;
    }

    juce::File presetFolder() { return TorvalProcessor::getUserPresetFolder(); }

    // copyState is called for its side effect of flushing the current parameter values into the
    // state tree, so the snapshot sees the latest values; its returned copy is dropped.
    StateSnapshot snapshot (TorvalProcessor& p)
    {
        p.apvts.copyState();
        return StateSnapshot::of (p);
    }

    // Never asked: the test fails if a question comes up.
    const velm::torval::userfiles::ReplaceQuestion noQuestion = [] (const juce::File& f, std::function<void()>)
    {
        // ADD_FAILURE marks the test failed but lets it go on; the continuation is never called,
        // so nothing is written.
        ADD_FAILURE() << "asked about " << f.getFullPathName();
    };
}

TEST (PresetMenu, CategoriesInListOrderThenUserFilesWithTheirIds)
{
    const auto& presets = getFactoryPresets();
    juce::Array<juce::File> files;
    // presets[7] is the eighth entry, whose menu id is 8, which is why only id 8 may be ticked
    // below.
    const auto menu = buildPresetMenu (presets[7].name, files);
    const auto items = itemsOf (menu);

    const juce::StringArray categories { "TARGETS", "STREAMING", "WEIGHT", "PULSE", "LUSTRE", "IRON", "HALL", "DRIFT",
                                         "PATINA", "AFTERHOURS", "BUS & STEMS", "TONE & REPAIR", "UTILITY", "KINDRED SET" };
    // Fourteen categories, one separator and the USER submenu make 16 top-level items.
    ASSERT_EQ (items.size(), 16u);
    for (int c = 0; c < categories.size(); ++c)
    {
        EXPECT_EQ (items[(size_t) c].text, categories[c]);
        EXPECT_TRUE (items[(size_t) c].enabled);
        ASSERT_NE (items[(size_t) c].sub, nullptr);
    }
    EXPECT_TRUE (items[14].separator);
    EXPECT_EQ (items[15].text, "USER");
    EXPECT_FALSE (items[15].enabled) << "no user preset folder yet";
    EXPECT_TRUE (files.isEmpty());

    // Every factory preset once, under its category, id = index + 1; only the current one ticked.
    std::vector<int> seen (presets.size(), 0);
    for (int c = 0; c < categories.size(); ++c)
    {
        int last = 0;
        for (const auto& sub : itemsOf (*items[(size_t) c].sub))
        {
            ASSERT_GE (sub.id, 1);
            ASSERT_LE (sub.id, (int) presets.size());
            // Ids are one-based: id 1 maps to presets[0].
            const auto& row = presets[(size_t) sub.id - 1];
            EXPECT_EQ (sub.text, row.name);
            EXPECT_EQ (row.category, categories[c]);
            EXPECT_TRUE (sub.enabled);
            EXPECT_EQ (sub.ticked, sub.id == 8) << sub.text;
            // Strictly rising ids within a category mean the presets appear in the factory list's
            // order.
            EXPECT_GT (sub.id, last) << "list order";
            last = sub.id;
            ++seen[(size_t) sub.id - 1];
        }
    }
    EXPECT_EQ (std::count (seen.begin(), seen.end(), 1), (long) presets.size());

    // Files directly in the folder only, by name; ids from 1000.
    presetFolder().getChildFile ("sub").createDirectory();
    presetFolder().getChildFile ("sub/deep.velmtorval").replaceWithText ("x");
    presetFolder().getChildFile ("notes.txt").replaceWithText ("x");
    for (auto name : { "Zed.velmtorval", "Alpha.velmtorval" })
        presetFolder().getChildFile (name).replaceWithText ("x");
    // The current name matches a user file, yet user items must still not be ticked.
    const auto menuWithFiles = buildPresetMenu ("Alpha", files);
    const auto withFiles = itemsOf (menuWithFiles);
    // files is filled in menu order, so files[0] is the item with id 1000 and files[1] the one
    // with id 1001.
    ASSERT_EQ (files.size(), 2);
    EXPECT_TRUE (withFiles[15].enabled);
    const auto user = itemsOf (*withFiles[15].sub);
    ASSERT_EQ (user.size(), 2u);
    EXPECT_EQ (user[0].id, 1000);
    EXPECT_EQ (user[0].text, "Alpha");
    EXPECT_FALSE (user[0].ticked) << "user items are never ticked";
    EXPECT_EQ (user[1].id, 1001);
    EXPECT_EQ (user[1].text, "Zed");
    EXPECT_TRUE (user[1].enabled);
}

TEST (PresetMenu, ResultsLoadFactoryPresetsAndUserFiles)
{
    TorvalProcessor p;
    const auto& presets = getFactoryPresets();

    // Id 13 loads presets[12] and makes program 12 current.
    applyPresetMenuResult (p, {}, 13);
    EXPECT_EQ (p.presetName, presets[12].name);
    EXPECT_EQ (p.getCurrentProgram(), 12);

    // Saved and loaded back through a real file.
    setParam (p, "lowGain", 4.5f);
    setParam (p, "compThresh", -30.0f);
    p.genreIndex = 3;
    // Writing also renames the processor's preset to the file's base name.
    ASSERT_TRUE (writeUserPreset (p, presetFolder().getChildFile ("Mine.velmtorval")));
    EXPECT_EQ (p.presetName, "Mine");

    // Loading factory preset 1 moves lowGain away from 4.5, so the later check proves the file
    // load restored it.
    applyPresetMenuResult (p, {}, 1);
    EXPECT_NE (getParam (p, "lowGain"), 4.5f);

    juce::Array<juce::File> files;
    // Called only to fill files for the id 1000 lookup; the menu itself is discarded.
    buildPresetMenu (p.presetName, files);
    ASSERT_EQ (files.size(), 1);
    // Set after the save, so the file does not hold it; it must survive the load.
    setParam (p, "bypass", 1.0f);
    applyPresetMenuResult (p, files, 1000);
    EXPECT_EQ (p.presetName, "Mine");
    EXPECT_FLOAT_EQ (getParam (p, "lowGain"), 4.5f);
    EXPECT_FLOAT_EQ (getParam (p, "compThresh"), -30.0f);
    EXPECT_EQ (p.genreIndex.load(), 3);
    // The file was written while program 12 was current, and loading it brings that index back.
    EXPECT_EQ (p.getCurrentProgram(), 12) << "the file's factory index: < and > go on from there";
    EXPECT_EQ (getParam (p, "bypass"), 1.0f) << "a preset leaves the monitoring alone";
    // Flushes the parameter values into the state tree before the undo history is read.
    p.apvts.copyState();
    EXPECT_TRUE (p.undoManager.getUndoDescription().startsWith ("PRESET  Mine"));

    // Dismissed, or an id past the listing: nothing.
    const auto before = snapshot (p);
    // 0 is a dismissed menu, -1 is negative, 1001 is one past the single listed file and 5000 is
    // far out of range; each must leave the state alone.
    for (int result : { 0, -1, 1001, 5000 })
        applyPresetMenuResult (p, files, result);
    EXPECT_TRUE (snapshot (p) == before);
}

TEST (PresetMenu, FileFormatIsTheStateTreeUnderTheFilesName)
{
    TorvalProcessor p;
    p.presetName = "Old";
    const auto target = presetFolder().getChildFile ("New Name.velmtorval");
    ASSERT_TRUE (writeUserPreset (p, target));

    const auto text = target.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    EXPECT_FALSE (text.contains ("DOCTYPE"));
    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("PARAMS"));
    EXPECT_EQ (xml->getStringAttribute ("presetName"), "New Name");
    EXPECT_EQ (xml->getStringAttribute ("version"), "0.1.227");
    // Attribute order is checked by index, so a reordering of the written attributes fails here.
    const juce::StringArray order { "program", "factory", "presetName", "version" };
    for (int i = 0; i < order.size(); ++i)
        EXPECT_EQ (xml->getAttributeName (i), order[i]);
    EXPECT_EQ (xml->getNumChildElements(), 43);
    // The name stored in the file and on the processor comes from the file name, not from the
    // earlier "Old".
    EXPECT_EQ (p.presetName, "New Name");

    // Saved under a factory preset's name: that factory item is ticked.
    const auto& factoryName = getFactoryPresets()[9].name;
    // presets[9] has id 10, the only item expected to be ticked.
    ASSERT_TRUE (writeUserPreset (p, defaultPresetFile (factoryName)));
    juce::Array<juce::File> files;
    const auto menu = buildPresetMenu (p.presetName, files);
    int ticked = 0;
    // The second argument makes the iterator recurse, so factory items inside category submenus
    // are visited.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        if (it.getItem().isTicked)
        {
            ++ticked;
            EXPECT_EQ (it.getItem().itemID, 10);
        }
    }
    EXPECT_EQ (ticked, 1);
}

TEST (PresetMenu, DamagedOrForeignFilesChangeNothing)
{
    TorvalProcessor p;
    setParam (p, "lowGain", 2.0f);
    // The good file holds lowGain 2; a factory preset and a width change then move the state away
    // from it, so a bad file wrongly accepted would show as a changed snapshot.
    ASSERT_TRUE (writeUserPreset (p, presetFolder().getChildFile ("Good.velmtorval")));
    const auto good = presetFolder().getChildFile ("Good.velmtorval").loadFileAsString();
    applyPresetMenuResult (p, {}, 5);
    setParam (p, "width", 130.0f);

    // Same content under a different root tag, as a file of some other kind would look.
    auto foreign = good.replace ("<PARAMS", "<SETTINGS").replace ("</PARAMS>", "</SETTINGS>");
    for (const auto& c : badfiles::casesFrom (good, foreign))
    {
        SCOPED_TRACE (c.what);
        const auto file = presetFolder().getChildFile ("Bad.velmtorval");
        // Writing zero bytes may leave no file, so the empty case is allowed to fail here and
        // create() then makes an empty file.
        ASSERT_TRUE (file.replaceWithData (c.bytes.getData(), c.bytes.getSize()) || c.bytes.isEmpty());
        if (c.bytes.isEmpty())
            file.create();

        const auto before = snapshot (p);
        // Both the direct load and the menu route through id 1000 must reject the file and leave
        // the snapshot equal.
        EXPECT_FALSE (loadUserPresetFile (p, file));
        applyPresetMenuResult (p, juce::Array<juce::File> { file }, 1000);
        EXPECT_TRUE (snapshot (p) == before);
    }

    // The good file itself still loads, so the cases above fail for their flaw alone.
    EXPECT_TRUE (loadUserPresetFile (p, presetFolder().getChildFile ("Good.velmtorval")));
    EXPECT_FLOAT_EQ (getParam (p, "lowGain"), 2.0f);
}

TEST (PresetSave, DefaultFileStaysInThePresetFolder)
{
    struct Case { const char* name; const char* file; };
    // Path separators are stripped, so "../" and "/etc/" cannot leave the folder; dots and the
    // tilde stay, and an empty name falls back to "Preset".
    for (const auto& c : { Case { "Default (Flat)", "Default (Flat).velmtorval" },
                           Case { "../../outside", "....outside.velmtorval" },
                           Case { "/etc/passwd", "etcpasswd.velmtorval" },
                           Case { "~root", "~root.velmtorval" },
                           Case { "", "Preset.velmtorval" } })
    {
        const auto f = defaultPresetFile (c.name);
        EXPECT_EQ (f.getParentDirectory(), presetFolder()) << c.name;
        EXPECT_EQ (f.getFileName(), c.file) << c.name;
    }
}

TEST (PresetSave, ChosenFileGetsTheExtensionAndAnExistingOneIsAskedAbout)
{
    TorvalProcessor p;
    presetFolder().createDirectory();

    // The typed extension is replaced by .velmtorval, and no .txt file is created.
    saveToChosenFile (p, presetFolder().getChildFile ("typed.txt"), noQuestion);
    EXPECT_TRUE (presetFolder().getChildFile ("typed.velmtorval").existsAsFile());
    EXPECT_FALSE (presetFolder().getChildFile ("typed.txt").exists());
    EXPECT_EQ (p.presetName, "typed");

    // An empty File means the chooser was cancelled: nothing is written and the name stays.
    saveToChosenFile (p, {}, noQuestion); // cancelled
    EXPECT_EQ (p.presetName, "typed");

    // "typed.txt" does not exist, "typed.velmtorval" does: the question names the file written.
    const auto existing = presetFolder().getChildFile ("typed.velmtorval");
    existing.replaceWithText ("keep me");
    juce::File askedAbout;
    std::function<void()> proceed;
    saveToChosenFile (p, presetFolder().getChildFile ("typed.txt"),
                      [&] (const juce::File& f, std::function<void()> go) { askedAbout = f; proceed = go; });
    EXPECT_EQ (askedAbout, existing);
    EXPECT_EQ (existing.loadFileAsString(), "keep me") << "nothing written before the answer";

    // A different name set before proceed shows that proceed itself sets the name from the file.
    p.presetName = "Something";
    ASSERT_TRUE (proceed != nullptr);
    proceed();
    EXPECT_TRUE (existing.loadFileAsString().contains ("presetName=\"typed\""));
    EXPECT_EQ (p.presetName, "typed");
}

TEST (PresetSave, AFailedSaveKeepsTheNameAndSaysWhere)
{
    TorvalProcessor p;
    p.presetName = "Before";
    // music is the preset folder's parent; putting a plain file there makes the preset folder
    // impossible to create.
    const auto music = TorvalProcessor::getUserPresetFolder().getParentDirectory();

    auto expectFailure = [&] (const juce::File& target, const char* what)
    {
        SCOPED_TRACE (what);
        p.statusMessage = {};
        EXPECT_FALSE (writeUserPreset (p, target));
        EXPECT_EQ (p.presetName, "Before");
        EXPECT_TRUE (p.statusMessage.startsWith ("SAVE  |  The preset could not be saved")) << p.statusMessage;
        // The message must name the folder that was to hold the file.
        EXPECT_TRUE (p.statusMessage.contains (target.getParentDirectory().getFileName())) << p.statusMessage;
    };

    // The folder cannot be made: a file stands where it should be.
    music.getParentDirectory().createDirectory();
    music.replaceWithText ("not a folder");
    expectFailure (presetFolder().getChildFile ("A.velmtorval"), "folder not creatable");
    music.deleteFile();

    // A read-only file is left as it is.
    presetFolder().createDirectory();
    const auto readOnly = presetFolder().getChildFile ("Locked.velmtorval");
    readOnly.replaceWithText ("locked");
    readOnly.setReadOnly (true);
    expectFailure (readOnly, "read-only file");
    EXPECT_EQ (readOnly.loadFileAsString(), "locked");
    readOnly.setReadOnly (false);

    // A folder of that name.
    presetFolder().getChildFile ("Folder.velmtorval").createDirectory();
    expectFailure (presetFolder().getChildFile ("Folder.velmtorval"), "a folder");

    // A full disk: the write stops short. The old file must survive whole.
    const auto full = presetFolder().getChildFile ("Full.velmtorval");
    full.replaceWithText ("old preset");
    {
        // The process's file size limit drops to 1000 bytes, so a longer write fails partway;
        // SIGXFSZ is ignored, otherwise going past the limit would end the process. Both are
        // restored at once afterwards.
        struct rlimit old {};
        getrlimit (RLIMIT_FSIZE, &old);
        auto oldHandler = signal (SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        small.rlim_cur = 1000;
        setrlimit (RLIMIT_FSIZE, &small);
        expectFailure (full, "disk full");
        setrlimit (RLIMIT_FSIZE, &old);
        signal (SIGXFSZ, oldHandler);
    }
    EXPECT_EQ (full.loadFileAsString(), "old preset");
    // The two files are Locked and Full; Folder.velmtorval is a directory, which findFiles skips,
    // and A was never written.
    EXPECT_EQ (presetFolder().findChildFiles (juce::File::findFiles, false, "*").size(), 2) << "no temporary files left";
}
