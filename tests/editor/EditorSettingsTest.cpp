/*
 * Tests where the editor's settings file lives, how stored skin and scale values open an editor,
 * and that damaged or foreign files give defaults and stay untouched until the user changes
 * something. It also tests that two open editors storing to the one file keep each other's keys.
 * The helpers write raw bytes and read them back, so a test can tell a file only read from one
 * rewritten.
 */
#include "EditorTestSupport.h"

#include "editor/EditorSettings.h"
#include "editor/ResetDock.h"
#include "editor/menus/ViewMenu.h"

using namespace editortest;

namespace
{
    juce::File settingsFile()
    {
        return velm::torval::editor::settingsFile();
    }

    void writeSettings (const std::string& bytes)
    {
        settingsFile().getParentDirectory().createDirectory();
        // An ASSERT in a void helper only returns from the helper; the calling test carries on.
        ASSERT_TRUE (settingsFile().replaceWithData (bytes.data(), bytes.size()));
    }

    std::string storedBytes()
    {
        juce::MemoryBlock block;
        settingsFile().loadFileAsData (block);
        // The whole file comes back as raw bytes so it can be compared byte for byte.
        return std::string ((const char*) block.getData(), block.getSize());
    }

    std::string settingsXml (const juce::String& skin, const juce::String& scale)
    {
        juce::String xml ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n");
        // An empty skin or scale leaves out its VALUE element, giving a file with that key
        // missing.
        if (skin.isNotEmpty())
            xml << "  <VALUE name=\"skin\" val=\"" << skin << "\"/>\n";
        if (scale.isNotEmpty())
            xml << "  <VALUE name=\"scale\" val=\"" << scale << "\"/>\n";
        return (xml + "</PROPERTIES>\n").toStdString();
    }
}

TEST (EditorSettings, LivesInTheUsersConfigFolder)
{
    const auto config = juce::File (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {}));
    // A set but non-directory XDG_CONFIG_HOME would break the expected path, so the test stops.
    ASSERT_TRUE (config.isDirectory() || ! config.exists());
    EXPECT_EQ (settingsFile(), config.getChildFile ("Morvane").getChildFile ("VELM TORVAL.settings"));

    // Without XDG_CONFIG_HOME: ~/.config, never a visible folder in the home directory.
    const auto saved = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    unsetenv ("XDG_CONFIG_HOME");
    const auto fallback = settingsFile();
    // A relative XDG_CONFIG_HOME is ignored and falls back like an unset one.
    setenv ("XDG_CONFIG_HOME", "relative/path", 1);
    const auto relative = settingsFile();
    // The environment is restored for the tests that follow.
    setenv ("XDG_CONFIG_HOME", saved.toRawUTF8(), 1);
    EXPECT_EQ (fallback, juce::File ("~/.config/Morvane/VELM TORVAL.settings"));
    EXPECT_EQ (relative, fallback);

    // A first start writes nothing.
    {
        OpenEditor o;
        EXPECT_EQ (o.ed().getWidth(), 1000);
        EXPECT_EQ (velm::torval::ui::skinIndex, 1);
    }
    // This only holds when no settings file existed before the test.
    EXPECT_FALSE (settingsFile().exists());
}

TEST (EditorSettings, StoredSkinAndScaleOpenTheEditor)
{
    struct Case { juce::String skin, scale; int expectSkin, width, height; };
    // Out-of-range skins ("7", "-1") give 1. Scales are clamped: 2.0 becomes 1.75 (1750 x 1120),
    // and 0.5 and "big" (read as 0) become 0.7 (700 x 448).
    const Case cases[] = {
        { "0", "1.3", 0, 1300, 832 },
        { "1", "2.0", 1, 1750, 1120 },
        { "7", "0.5", 1, 700, 448 },
        { "-1", "1.0", 1, 1000, 640 },
        { "0", "0.85", 0, 850, 544 },
        { "", "", 1, 1000, 640 },                 // missing keys
        { "1", "nan", 1, 1000, 640 },             // NaN counts as missing
        { "1", "inf", 1, 1000, 640 },
        { "1", "-inf", 1, 1000, 640 },
        { "SPACE", "1.15", 1, 1150, 736 },        // a skin that is no number counts as missing
        { "VELM", "", 1, 1000, 640 },
        { "1", "big", 1, 700, 448 },              // a scale that is no number reads as 0
    };
    for (const auto& c : cases)
    {
        const auto text = settingsXml (c.skin, c.scale);
        writeSettings (text);
        {
            OpenEditor o;
            EXPECT_EQ (velm::torval::ui::skinIndex, c.expectSkin) << c.skin << " " << c.scale;
            EXPECT_EQ (o.ed().getWidth(), c.width) << c.skin << " " << c.scale;
            EXPECT_EQ (o.ed().getHeight(), c.height) << c.skin << " " << c.scale;
        }
        // Read, never rewritten.
        EXPECT_EQ (storedBytes(), text);
    }
}

TEST (EditorSettings, ADamagedOrForeignFileOpensWithDefaultsAndIsKept)
{
    const std::string texts[] = {
        "<?xml version=\"1.0\"?><PROPERTIES><VALUE name=\"skin\" val=\"0\"",       // cut off
        "\x01\x02 not xml at all \xff",
        "<?xml version=\"1.0\"?><SOMETHING_ELSE><VALUE name=\"scale\" val=\"1.5\"/></SOMETHING_ELSE>",
        "",
    };
    for (const auto& text : texts)
    {
        writeSettings (text);
        {
            OpenEditor o;
            EXPECT_EQ (velm::torval::ui::skinIndex, 1);
            EXPECT_EQ (o.ed().getWidth(), 1000);
        }
        // Opening with defaults leaves the damaged file byte for byte as it was.
        EXPECT_EQ (storedBytes(), text);
    }

    // Choosing a skin is a change by the user: it is stored at once.
    writeSettings (texts[1]);
    {
        OpenEditor o;
        o.ed().setSkin (0);
        auto xml = juce::parseXML (settingsFile());
        ASSERT_NE (xml, nullptr);
        EXPECT_TRUE (xml->hasTagName ("PROPERTIES"));
        EXPECT_EQ (xml->getChildByAttribute ("name", "skin")->getStringAttribute ("val"), "0");
    }
    {
        // The next editor opens with the skin stored by the last one.
        OpenEditor o;
        EXPECT_EQ (velm::torval::ui::skinIndex, 0);
    }
}

// A mastering session with two instances (the master bus and a reference), both editors open:
// what one stores must not erase what the other stored, whichever stores last.
TEST (EditorSettings, TwoOpenEditorsKeepEachOthersKeys)
{
    // Distinct markers for no file and a missing key make a failure show which case it was.
    const auto fileValue = [] (const char* key) -> juce::String
    {
        auto xml = juce::parseXML (settingsFile());
        if (xml == nullptr)
            return "<no file>";
        auto* e = xml->getChildByAttribute ("name", key);
        return e != nullptr ? e->getStringAttribute ("val") : juce::String ("<missing>");
    };

    writeSettings (settingsXml ("1", "1.0"));
    OpenEditor master, reference;
    juce::Component::SafePointer<VelmTorvalEditor> safe (&master.ed());

    velm::torval::editor::applyViewMenuResult (safe, velm::torval::editor::viewSizes, 2);  // VELM
    velm::torval::editor::applyViewMenuResult (safe, velm::torval::editor::viewSizes, 14); // 130 %
    ASSERT_EQ (fileValue ("skin"), "0");
    const auto scale = fileValue ("scale");
    // The scale is compared through the float 1.3f, the value as stored.
    ASSERT_DOUBLE_EQ (scale.getDoubleValue(), (double) 1.3f);

    // The reset choice is stored when the dock is closed, as the key "reset".
    reference.ed().toggleResetPanel();
    reference.ed().resetDock->setTicked ({ "INPUT", "TARGET" });
    reference.ed().toggleResetPanel();
    EXPECT_EQ (fileValue ("reset"), "60|INPUT TARGET");
    EXPECT_EQ (fileValue ("skin"), "0") << "the other editor's skin stays";
    EXPECT_EQ (fileValue ("scale"), scale) << "the other editor's size stays";

    // The first editor's dock opens with the choice stored last, by the other editor.
    master.ed().toggleResetPanel();
    ASSERT_NE (master.ed().resetDock, nullptr);
    EXPECT_EQ (master.ed().resetDock->tickedNames(), juce::StringArray ({ "INPUT", "TARGET" }));
    master.ed().toggleResetPanel();

    // And back: the first editor stores again after the second.
    velm::torval::editor::applyViewMenuResult (safe, velm::torval::editor::viewSizes, 1);  // SPACE
    // Each store rewrites only its own key: the skin changes, and scale and reset keep their
    // values.
    EXPECT_EQ (fileValue ("skin"), "1");
    EXPECT_EQ (fileValue ("scale"), scale);
    EXPECT_EQ (fileValue ("reset"), "60|INPUT TARGET") << "the second editor's dock choice stays";
}
