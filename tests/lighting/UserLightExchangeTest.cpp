/*
 * Exercises export and import of user lights between the store and XML files in a temporary
 * folder. Each test opens a fresh store under its own data folder and runs on a virtual clock
 * starting at 123456000 ms. Export writes a name-seconds.xml file holding a light's colours, and
 * import reads such a file back as a new light. UserLightFileName decides which characters of a
 * name can stand in the file name.
 */
#include "vantordriver/lighting/UserLightExchange.h"

#include "tests/support/TempDir.h"
#include "vantordriver/store/ConfigDB.h"

#include "platform/core/Clock.h"
#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

class UserLightExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Platform::MakeDirectoryPath(m_data / "db"));
        // The db folder must exist before the store is opened.
        ASSERT_TRUE(m_store.OpenStore(m_data.Path(), "VantorQT70"));
    }

    int AddLight(const std::string& name, const std::map<int, int>& colours)
    {
        const int id = m_store.AddUserLight(name);
        std::vector<KeyColorRecord> rows;
        for (const auto& [code, colour] : colours)
            rows.push_back({0, 1, id, code, colour});
        m_store.ReplaceKeyColors(rows);
        return id;
    }

    std::map<int, int> ColoursOf(int lightId)
    {
        std::vector<KeyColorRecord> rows;
        m_store.ListKeyColors(1, lightId, rows);
        std::map<int, int> colours;
        for (const KeyColorRecord& row : rows)
            colours[row.keyCode] = row.keyRgb;
        return colours;
    }

    std::vector<UserLightRecord> Lights()
    {
        std::vector<UserLightRecord> lights;
        m_store.ListUserLights(lights);
        return lights;
    }

    std::string WriteFile(const std::string& name, const std::string& text)
    {
        const std::string path = m_folder / name;
        EXPECT_TRUE(Platform::WriteFileAtomically(path, text));
        return path;
    }

    TestSupport::TempDir m_data;
    TestSupport::TempDir m_folder;
    ConfigDB m_store;
    Platform::VirtualClock m_clock{123'456'000};
    // The virtual clock is installed while the fixture lives, so exports take their seconds from
    // it.
    Platform::ScopedClock m_useClock{m_clock};
};

TEST_F(UserLightExchangeTest, ImportingAnExportReproducesTheLight)
{
    const std::map<int, int> colours = {{0x04, 0x0000FF}, {0x29, 0xFF0000}, {0xE0, 0x00FFFF}};
    const int id = AddLight("Sunset & Sea", colours);
    // A dark key is no coloured key and stays out of the file.
    m_store.ReplaceKeyColors(std::vector<KeyColorRecord>{{0, 1, id, 0x2C, 0}});

    // The clock's 123456000 ms give the -123456 suffix.
    const std::string path = ExportUserLight(m_store, id, "Sunset & Sea", m_folder.Path());
    EXPECT_EQ(path, m_folder / "Sunset & Sea-123456.xml");
    const auto text = Platform::ReadWholeFile(path);
    ASSERT_TRUE(text);
    // Key 0x2C is 44 in decimal, the form key codes take in the file.
    EXPECT_EQ(text->find("key_value=\"44\""), std::string::npos);

    const int imported = ImportUserLight(m_store, path);
    // The imported light gets a larger id than the exported one.
    ASSERT_GT(imported, id);
    EXPECT_EQ(Lights().back().name, "Sunset & Sea");
    EXPECT_EQ(ColoursOf(imported), colours);

    // Each import is a new light of the same name.
    const int again = ImportUserLight(m_store, path);
    EXPECT_GT(again, imported);
    EXPECT_EQ(Lights().size(), 3u);
    EXPECT_EQ(ColoursOf(again), colours);
}

TEST_F(UserLightExchangeTest, AnEmptyLightTravelsAsAnEmptyLight)
{
    const int id = AddLight("Nothing", {});
    const std::string path = ExportUserLight(m_store, id, "Nothing", m_folder.Path());
    ASSERT_FALSE(path.empty());
    // A light with no colours still writes an empty leditems element.
    EXPECT_NE(Platform::ReadWholeFile(path)->find("<leditems />"), std::string::npos);

    const int countBefore = m_store.CountKeyColors();
    const int imported = ImportUserLight(m_store, path);
    ASSERT_GT(imported, 0);
    EXPECT_EQ(Lights().back().name, "Nothing");
    // Importing it adds no colour rows.
    EXPECT_EQ(m_store.CountKeyColors(), countBefore);
}

TEST_F(UserLightExchangeTest, RepeatedExportsGetTheirOwnFiles)
{
    const int id = AddLight("Twice", {{4, 1}});
    const std::string first = ExportUserLight(m_store, id, "Twice", m_folder.Path());
    // One second later the seconds in the file name differ, so the second export does not
    // overwrite the first.
    m_clock.Advance(1000);
    const std::string second = ExportUserLight(m_store, id, "Twice", m_folder.Path());
    EXPECT_NE(first, second);
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_TRUE(std::filesystem::exists(second));
}

TEST_F(UserLightExchangeTest, ImportStoresItemsAsTheyComeZeroColourIncluded)
{
    const std::string path = WriteFile("in.xml", "<?xml version=\"1.0\"?><profile><profileinfo name=\"Dim\"/>"
                                                 "<leditems><item profile=\"3\" key_value=\"4\" key_rgb=\"0\"/>"
                                                 "<item key_value=\"5\" key_rgb=\"255\"/>"
                                                 "<item key_value=\"5\" key_rgb=\"65280\"/>"
                                                 "<item key_value=\"999\" key_rgb=\"7\"/></leditems></profile>");
    const int countBefore = m_store.CountKeyColors();
    const int id = ImportUserLight(m_store, path);
    ASSERT_GT(id, 0);
    // Key 4 is stored dark, key 5 once with its later colour, the unknown key as read.
    EXPECT_EQ(m_store.CountKeyColors(), countBefore + 3);
    // Key 4's row counts in CountKeyColors but does not appear in the map ColoursOf returns.
    EXPECT_EQ(ColoursOf(id), (std::map<int, int>{{5, 65280}, {999, 7}}));
}

TEST_F(UserLightExchangeTest, FilesThatAreNoUserLightCreateNothing)
{
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing file", m_folder / "gone.xml"},
        {"not XML", WriteFile("picture.xml", "\x89PNG\r\n\x1a\n")},
        {"no profile", WriteFile("other.xml", "<KeyboardLayout><profileinfo name=\"x\"/></KeyboardLayout>")},
        {"a folder", m_folder.Path()},
    };
    for (const auto& c : cases) {
        // Each input yields 0 and leaves the store without lights or colour rows, whether the file
        // is missing, is not XML, has another root or is a folder.
        EXPECT_EQ(ImportUserLight(m_store, c.path), 0) << c.name;
        EXPECT_TRUE(Lights().empty()) << c.name;
        EXPECT_EQ(m_store.CountKeyColors(), 0) << c.name;
    }
}

TEST_F(UserLightExchangeTest, AClosedStoreImportsNothing)
{
    const std::string path = WriteFile("in.xml", "<profile><profileinfo name=\"x\"/></profile>");
    ConfigDB closed;
    // A store that was never opened makes import return 0.
    EXPECT_EQ(ImportUserLight(closed, path), 0);
}

TEST_F(UserLightExchangeTest, HostileNamesStayInsideTheFolderAndKeepTheirName)
{
    // The names hold parent steps, an absolute path, both kinds of slash, reserved characters and
    // control whitespace.
    const char* const names[] = {
        "../../escaped", "..", "/etc/passwd", "a/b\\c", "con:?*<>|\"x\"", "tab\there", "new\nline",
    };
    for (const char* name : names) {
        const int id = AddLight(name, {{4, 0x123456}});
        const std::string path = ExportUserLight(m_store, id, name, m_folder.Path());
        ASSERT_FALSE(path.empty()) << name;
        const std::filesystem::path written(path);
        // Path() ends in a slash, so the written file's parent plus one slash must equal it
        // exactly.
        EXPECT_EQ(written.parent_path().string() + "/", m_folder.Path()) << name;
        EXPECT_TRUE(std::filesystem::is_regular_file(written)) << name;

        const int imported = ImportUserLight(m_store, path);
        ASSERT_GT(imported, 0) << name;
        // The name read back is the one kept in the document, not the mended file name.
        EXPECT_EQ(Lights().back().name, name);
    }
    // Nothing landed anywhere but in the folder itself.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder.Path()))
        EXPECT_TRUE(entry.is_regular_file()) << entry.path();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(m_folder.Path()) / ".." / "escaped-123456.xml"));
}

TEST(UserLightFileName, MendsOnlyWhatCannotStandInAFileName)
{
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"Light 1", "/f/Light 1-5.xml"},
        {"灯效 2", "/f/灯效 2-5.xml"},
        {"../x", "/f/.._x-5.xml"},
        {"a\\b/c", "/f/a_b_c-5.xml"},
        {"<>:\"|?*", "/f/_______-5.xml"},
        {"", "/f/-5.xml"},
    };
    // Slashes, backslashes and the characters <>:"|?* each become an underscore; dots, spaces and
    // non-ASCII text stay, and an empty name leaves only the suffix.
    for (const auto& c : cases)
        EXPECT_EQ(UserLightFileName("/f", c.name, 5), c.file) << c.name;

    // An overlong name is cut before a character, never inside one.
    std::string longName;
    // A hundred three-byte characters make 300 bytes, beyond the 200-byte limit.
    for (int i = 0; i < 100; ++i)
        longName += "灯";
    const std::string file = UserLightFileName("/f", longName, 5);
    EXPECT_LE(file.size(), std::string("/f/").size() + 200 + std::string("-5.xml").size());
    // What remains of the name is a whole number of three-byte characters.
    EXPECT_EQ((file.size() - std::string("/f/-5.xml").size()) % 3, 0u);
}

TEST_F(UserLightExchangeTest, ExportWithoutAFolderWritesNothing)
{
    const int id = AddLight("x", {{4, 1}});
    // An empty folder, or one that does not exist, makes export return an empty path.
    EXPECT_EQ(ExportUserLight(m_store, id, "x", ""), "");
    EXPECT_EQ(ExportUserLight(m_store, id, "x", m_folder / "missing/deeper"), "");
}

} // namespace
