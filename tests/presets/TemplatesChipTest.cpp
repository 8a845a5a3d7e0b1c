/*
 * Exercises one module's template chip against the processor and the template folders: the popup
 * it builds, what a chosen result applies, and the files it saves. buildMenu fills a list of user
 * files alongside the menu. handleMenuResult must get that same list, because ids from 10000 index
 * into it. Factory entries carry table ids and 20000 is the save entry. saveToChosenFile writes
 * through a ReplaceQuestion callback that may hold back the write, and results are read back
 * through parameter values, the status message and state snapshots.
 */
#include <gtest/gtest.h>

#include "presets/ModuleTemplates.h"
#include "presets/TemplateFiles.h"
#include "presets/TemplatesChip.h"
#include "processor/StateTestSupport.h"
#include "processor/TorvalProcessor.h"
#include "support/BadFiles.h"

using velm::torval::Module;
using velm::torval::ui::TemplatesChip;

namespace
{
    // Flat copy of one popup entry's flags so tests can compare them; sub points into the menu it
    // came from and is valid only while that menu lives.
    struct Item
    {
        int id;
        juce::String text;
        bool enabled, ticked, header, separator;
        const juce::PopupMenu* sub;
    };

    // Walks only the top level of the menu; a submenu is read by calling this again on Item::sub.
    std::vector<Item> itemsOf (const juce::PopupMenu& menu)
    {
        std::vector<Item> items;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& i = it.getItem();
            items.push_back ({ i.itemID, i.text, i.isEnabled, i.isTicked, i.isSectionHeader, i.isSeparator, i.subMenu.get() });
        }
        return items;
    }

    juce::File folderOf (Module m) { return TorvalProcessor::getTemplateFolder (m); }

    // copyState's result is dropped: it is called so the state tree holds the current parameter
    // values before the snapshot reads them.
    StateSnapshot snapshot (TorvalProcessor& p)
    {
        p.apvts.copyState();
        return StateSnapshot::of (p);
    }

    // Passed where no existing file may be overwritten: any question fails the test, and as the
    // continuation is never called nothing would be written.
    const velm::torval::userfiles::ReplaceQuestion noQuestion = [] (const juce::File& f, std::function<void()>)
    {
        ADD_FAILURE() << "asked about " << f.getFullPathName();
    };

    // Builds the exact bytes of a saved template: XML declaration, a blank line, CRLF line ends
    // and the given module name on the root; params goes in verbatim, so callers supply its
    // indentation and line ends.
    juce::String templateText (const char* module, const juce::String& params)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<VELMTORVAL_TEMPLATE module=\"" + juce::String (module) + "\">\r\n"
             + params + "</VELMTORVAL_TEMPLATE>\r\n";
    }
}

TEST (TemplatesChip, MenuListsTheModulesTemplatesItsFilesAndSave)
{
    TorvalProcessor p;
    TemplatesChip chip (p, Module::eq, 0);
    EXPECT_EQ (chip.getWidth(), 120);
    EXPECT_EQ (chip.getHeight(), 22);

    juce::Array<juce::File> files;
    auto menu = chip.buildMenu (files);
    auto items = itemsOf (menu);
    // With no user files: header, 15 EQ factory entries, separator, the MY TEMPLATES entry and the
    // save entry, 1 + 15 + 1 + 1 + 1 = 19.
    ASSERT_EQ (items.size(), 19u);
    EXPECT_TRUE (items[0].header);
    EXPECT_EQ (items[0].text, "EQ");
    const auto& table = getModuleTemplates();
    // Factory ids are table positions plus one: id i names table[i - 1].
    for (int i = 1; i <= 15; ++i)
    {
        EXPECT_EQ (items[(size_t) i].id, i);
        EXPECT_EQ (items[(size_t) i].text, table[(size_t) i - 1].name);
        EXPECT_TRUE (items[(size_t) i].enabled);
        EXPECT_FALSE (items[(size_t) i].ticked);
    }
    EXPECT_TRUE (items[16].separator);
    EXPECT_EQ (items[17].text, "MY TEMPLATES");
    EXPECT_FALSE (items[17].enabled);
    EXPECT_EQ (items[18].id, 20000);
    EXPECT_EQ (items[18].text, "Save this module as a template...");
    EXPECT_FALSE (folderOf (Module::eq).exists()) << "listing does not make the folder";

    // Only the module's own template files, directly in its folder.
    folderOf (Module::eq).getChildFile ("sub").createDirectory();
    // Written out of name order, with a wrong extension and in a sub-folder, plus one in GLUE's
    // folder below, so only a and b may be listed, sorted by name, from id 10000.
    for (auto name : { "b.velmtorvaltpl", "a.velmtorvaltpl", "c.txt", "sub/d.velmtorvaltpl" })
        folderOf (Module::eq).getChildFile (name).replaceWithText ("x");
    folderOf (Module::glue).getChildFile ("g.velmtorvaltpl").create();
    menu = chip.buildMenu (files);
    items = itemsOf (menu);
    // files holds exactly the two listed entries in menu order, which is what lets id 10000 + k
    // pick files[k].
    ASSERT_EQ (files.size(), 2);
    EXPECT_TRUE (items[17].enabled);
    const auto mine = itemsOf (*items[17].sub);
    ASSERT_EQ (mine.size(), 2u);
    EXPECT_EQ (mine[0].id, 10000);
    EXPECT_EQ (mine[0].text, "a");
    EXPECT_EQ (mine[1].id, 10001);
    EXPECT_EQ (mine[1].text, "b");

    // The LIMITER's factory templates keep their table ids.
    TemplatesChip limiter (p, Module::limiter, 0);
    // The menu here is a temporary, so only the ids and text of these items may be read, never
    // sub.
    items = itemsOf (limiter.buildMenu (files));
    EXPECT_EQ (items[0].text, "LIMITER");
    // The limiter's 12 factory entries run from 54 to 65, so ids stay unique across modules rather
    // than restarting at 1.
    EXPECT_EQ (items[1].id, 54);
    EXPECT_EQ (items[12].id, 65);
}

TEST (TemplatesChip, ListingIsCutAt500FilesByNameAndSaysSo)
{
    TorvalProcessor p;
    TemplatesChip chip (p, Module::stereo, 0);
    const auto folder = folderOf (Module::stereo);
    folder.createDirectory();
    for (int i = 10502; i >= 0; --i) // past the 10000 files at which ids would reach the save item's
        folder.getChildFile ("t" + juce::String (i).paddedLeft ('0', 5) + ".velmtorvaltpl").create();

    juce::Array<juce::File> files;
    const auto menu = chip.buildMenu (files);
    const auto items = itemsOf (menu);
    // Of 10503 files only the first 500 by name are kept: ids 10000 to 10499, far below the save
    // entry's 20000, with a disabled 501st entry stating the cut.
    ASSERT_EQ (files.size(), 500);
    // The user submenu is the entry just before the save entry.
    const auto mine = itemsOf (*items[items.size() - 2].sub);
    ASSERT_EQ (mine.size(), 501u);
    for (int i = 0; i < 500; ++i)
    {
        EXPECT_EQ (mine[(size_t) i].id, 10000 + i);
        EXPECT_EQ (mine[(size_t) i].text, "t" + juce::String (i).paddedLeft ('0', 5));
    }
    EXPECT_FALSE (mine[500].enabled);
    EXPECT_EQ (mine[500].text, "The first 500 of 10503 files, by name");
    EXPECT_EQ (items.back().id, 20000);
}

TEST (TemplatesChip, FactoryTemplateResultSetsItsModule)
{
    TorvalProcessor p;
    TemplatesChip chip (p, Module::limiter, 0);
    setParam (p, "lowGain", 3.0f);
    // 65 is the limiter's last factory entry; it sets the limiter's parameters and the status, and
    // leaves lowGain, which belongs to another module, at 3.
    chip.handleMenuResult (65, {});
    EXPECT_EQ (getParam (p, "limOn"), 0.0f);
    EXPECT_FLOAT_EQ (getParam (p, "limGain"), 0.0f);
    EXPECT_FLOAT_EQ (getParam (p, "limCeiling"), -1.0f);
    EXPECT_FLOAT_EQ (getParam (p, "limRelease"), 100.0f);
    EXPECT_FLOAT_EQ (getParam (p, "targetLufs"), -14.0f);
    EXPECT_EQ (p.statusMessage, "LIMITER: Limiter Off");
    EXPECT_FLOAT_EQ (getParam (p, "lowGain"), 3.0f);

    const auto before = snapshot (p);
    // 0 and -1 are neither factory ids nor listed files and must leave the whole state unchanged.
    for (int result : { 0, -1 })
        chip.handleMenuResult (result, {});
    EXPECT_TRUE (snapshot (p) == before);
}

TEST (TemplatesChip, SavedFileHasTheTemplateFormatAndReadsBackExactly)
{
    TorvalProcessor p;
    TemplatesChip glue (p, Module::glue, 0);
    EXPECT_EQ (glue.defaultTemplateFile(), folderOf (Module::glue).getChildFile ("My glue.velmtorvaltpl"));

    glue.saveToChosenFile (glue.defaultTemplateFile(), noQuestion);
    const auto text = glue.defaultTemplateFile().loadFileAsString();
    // Parameters come out in this fixed order, one per indented CRLF line; a successful save
    // leaves the status empty.
    EXPECT_EQ (text, templateText ("GLUE", "  <PARAM id=\"compOn\" value=\"1.0\"/>\r\n"
                                           "  <PARAM id=\"compThresh\" value=\"-18.0\"/>\r\n"
                                           "  <PARAM id=\"compRatio\" value=\"2.0\"/>\r\n"
                                           "  <PARAM id=\"compAttack\" value=\"30.0\"/>\r\n"
                                           "  <PARAM id=\"compRelease\" value=\"150.0\"/>\r\n"
                                           "  <PARAM id=\"compMakeup\" value=\"0.0\"/>\r\n"));
    EXPECT_TRUE (p.statusMessage.isEmpty());

    // 0.7 travels as 0.699999988079071 and comes back as the same float.
    TemplatesChip eq (p, Module::eq, 0);
    setParam (p, "midQ", 0.7f);
    setParam (p, "highGain", 2.5f);
    const auto eqFile = folderOf (Module::eq).getChildFile ("foo.txt");
    // A name with another extension is saved under the template extension: foo.txt becomes
    // foo.velmtorvaltpl and no foo.txt is made.
    eq.saveToChosenFile (eqFile, noQuestion);
    const auto written = folderOf (Module::eq).getChildFile ("foo.velmtorvaltpl");
    ASSERT_TRUE (written.existsAsFile());
    EXPECT_FALSE (eqFile.exists());
    EXPECT_TRUE (written.loadFileAsString().contains ("id=\"midQ\" value=\"0.699999988079071\""));

    // Both values are moved away so that the load below has something to restore.
    setParam (p, "midQ", 2.0f);
    setParam (p, "highGain", 0.0f);
    juce::Array<juce::File> files;
    eq.buildMenu (files);
    ASSERT_EQ (files.size(), 1);
    // 10000 is the only listed file, foo; exact equality shows the float survives the text round
    // trip, and the status names the file without its extension.
    eq.handleMenuResult (10000, files);
    EXPECT_EQ (getParam (p, "midQ"), 0.7f);
    EXPECT_EQ (getParam (p, "highGain"), 2.5f);
    EXPECT_EQ (p.statusMessage, "EQ: foo");
}

TEST (TemplatesChip, HandMadeFilesFollowTheirParamElements)
{
    TorvalProcessor p;
    TemplatesChip chip (p, Module::saturate, 0);
    const auto file = folderOf (Module::saturate).getChildFile ("hand.velmtorvaltpl");
    folderOf (Module::saturate).createDirectory();
    // The same parameter twice, a lower-case param tag with no value, and another module's entry;
    // satOn has no entry at all.
    file.replaceWithText (templateText ("SATURATE", "<PARAM id=\"satDrive\" value=\"3\"/><PARAM id=\"satDrive\" value=\"7\"/>"
                                                    "<param id=\"satMix\"/><PARAM id=\"lowGain\" value=\"5\"/>"));
    // satOn is moved off its default so that resetting a missing entry shows.
    setParam (p, "satOn", 0.0f);
    chip.handleMenuResult (10000, { file });
    EXPECT_FLOAT_EQ (getParam (p, "satDrive"), 7.0f) << "the later element wins";
    EXPECT_FLOAT_EQ (getParam (p, "satMix"), 0.0f) << "no value reads as 0";
    EXPECT_EQ (getParam (p, "satOn"), 1.0f) << "missing: its default";
    EXPECT_FLOAT_EQ (getParam (p, "lowGain"), 0.0f) << "other modules' entries are ignored";
    EXPECT_EQ (p.statusMessage, "SATURATE: hand");
}

TEST (TemplatesChip, UnreadableOrForeignFilesChangeNothingAndSaySo)
{
    TorvalProcessor p;
    TemplatesChip chip (p, Module::eq, 0);
    setParam (p, "lowGain", 4.0f);
    setParam (p, "eqOn", 0.0f);
    // Saves a valid file with two values off their defaults; "good" has no extension and is
    // written as good.velmtorvaltpl.
    chip.saveToChosenFile (folderOf (Module::eq).getChildFile ("good"), noQuestion);
    const auto goodFile = folderOf (Module::eq).getChildFile ("good.velmtorvaltpl");
    const auto good = goodFile.loadFileAsString();
    // Moved away so that any load of the good values would show.
    setParam (p, "lowGain", -2.0f);

    const auto glueTemplate = templateText ("GLUE", "  <PARAM id=\"compThresh\" value=\"-30.0\"/>\r\n");
    auto cases = badfiles::casesFrom (good, glueTemplate);
    cases.push_back ({ "another root", badfiles::bytesOf (good.replace ("VELMTORVAL_TEMPLATE", "PARAMS")) });
    // Unlike a hand-made file with some entries missing, a file with no entry for its own module
    // is rejected.
    cases.push_back ({ "EQ file without EQ parameters",
                       badfiles::bytesOf (templateText ("EQ", "<PARAM id=\"compThresh\" value=\"-30\"/>")) });

    const auto file = folderOf (Module::eq).getChildFile ("bad.velmtorvaltpl");
    // Each case is written byte for byte into bad.velmtorvaltpl and chosen as id 10000; the status
    // must name the module and the file and say nothing changed, and all other state must match.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        file.deleteFile();
        ASSERT_TRUE (file.create());
        file.appendData (c.bytes.getData(), c.bytes.getSize());
        p.statusMessage = {};
        auto before = snapshot (p);
        chip.handleMenuResult (10000, { file });
        auto after = snapshot (p);
        EXPECT_TRUE (p.statusMessage.startsWith ("EQ: ")) << p.statusMessage;
        EXPECT_TRUE (p.statusMessage.endsWith ("; nothing changed")) << p.statusMessage;
        EXPECT_TRUE (p.statusMessage.contains ("bad")) << p.statusMessage;
        // The status is meant to change, so it is left out of the comparison.
        after.status = before.status;
        EXPECT_TRUE (after == before);
    }

    // Deleted after the menu opened, or an id past the listing: the same answer.
    file.deleteFile();
    // 10000 now names a deleted file and 10001 lies past the one-entry list; only parameter values
    // are compared, the status having been cleared just before.
    for (int result : { 10000, 10001 })
    {
        p.statusMessage = {};
        const auto before = snapshot (p);
        chip.handleMenuResult (result, { file });
        EXPECT_TRUE (p.statusMessage.endsWith ("could not be read; nothing changed")) << p.statusMessage;
        EXPECT_EQ (snapshot (p).values, before.values);
    }

    // The good file itself loads, so each case failed for its flaw alone.
    chip.handleMenuResult (10000, { goodFile });
    EXPECT_FLOAT_EQ (getParam (p, "lowGain"), 4.0f);
    EXPECT_EQ (getParam (p, "eqOn"), 0.0f);
}

TEST (TemplatesChip, SaveAsksAboutTheFinalFileAndReportsFailures)
{
    TorvalProcessor p;
    TemplatesChip chip (p, Module::stereo, 0);
    const auto folder = folderOf (Module::stereo);
    folder.createDirectory();
    const auto existing = folder.getChildFile ("wide.velmtorvaltpl");
    existing.replaceWithText ("keep");

    juce::File askedAbout;
    std::function<void()> proceed;
    // wide.txt would become wide.velmtorvaltpl, which already exists, so the question is about
    // that final file and the write waits for the continuation.
    chip.saveToChosenFile (folder.getChildFile ("wide.txt"),
                           [&] (const juce::File& f, std::function<void()> go) { askedAbout = f; proceed = go; });
    EXPECT_EQ (askedAbout, existing);
    EXPECT_EQ (existing.loadFileAsString(), "keep");
    ASSERT_TRUE (proceed != nullptr);
    // Calling the stored continuation does the write, replacing "keep" with a STEREO template.
    proceed();
    EXPECT_TRUE (existing.loadFileAsString().contains ("module=\"STEREO\""));

    // The folder cannot be made.
    const auto templates = folder.getParentDirectory();
    // A plain file where the templates directory should be stops the module folder from being
    // made; noQuestion holds because no file exists to ask about, and the failure names the
    // folder.
    templates.deleteRecursively();
    templates.replaceWithText ("a file");
    chip.saveToChosenFile (folder.getChildFile ("x"), noQuestion);
    EXPECT_TRUE (p.statusMessage.startsWith ("STEREO: the template could not be saved")) << p.statusMessage;
    EXPECT_TRUE (p.statusMessage.contains (folder.getFullPathName())) << p.statusMessage;
}
