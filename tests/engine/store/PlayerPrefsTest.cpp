/*
 * Runs PlayerPrefs against real files in a temporary folder, covering typed values, deletes,
 * failed writes, damaged files and older stores. The fixture opens the store before a test body
 * and closes it afterwards, and Reopen stands in for the next run of the game, so a check made
 * after it reads what reached the file. Tests that alter the file themselves close the store
 * first, work on it with raw bytes or plain SQLite, and then open it again. What the store reports
 * is checked through LogCapture, which has to exist before the call whose messages it should hold.
 */
#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/base/Reflect.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PrefValue.h"
#include "engine/store/PreferenceStore.h"
#include "tests/engine/store/FileSizeLimit.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

using ::testing::_;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::LogCapture;
using testsupport::LoggedAtLeast;

namespace engine {
namespace {

using testing::FileSizeLimit;
using testsupport::TempFolder;
namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, which the comparison of a moved file needs. A
// file that can't be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole content, so a shorter text leaves no tail of the old file. The stream closes
// on return, and the bytes are in the file before the caller goes on.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class PlayerPrefsTest : public ::testing::Test {
  protected:
    // A fatal failure here makes gtest skip the test body, so a body can count on an open store.
    void SetUp() override { ASSERT_TRUE(PlayerPrefs::Open(folder.path())); }
    // Runs before the folder member is destroyed, so the store is closed by the time its files are
    // removed. The data folder is reset as well because one test points it elsewhere, and that
    // setting lives outside the fixture.
    void TearDown() override {
        PlayerPrefs::Close();
        DataFolder::Reset();
    }
    // Closes and opens the same folder: what the next run of the game reads.
    void Reopen() {
        PlayerPrefs::Close();
        // The assertion ends this method, not the test that called it; the test goes on and its
        // own checks fail.
        ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    }
    TempFolder folder;
};

// Checks a key holds exactly `expected`: its own getter answers it, the other two answer
// their defaults (nothing converts between types).
void ExpectOnly(const std::string& key, const PrefValue& expected) {
    // Adds the key to failure messages, since one call covers several checks and callers loop over
    // many keys.
    SCOPED_TRACE("key \"" + key + "\"");
    EXPECT_TRUE(PlayerPrefs::HasKey(key));
    // At most one of these three pointers is set, the one for the type the variant holds. That
    // picks which getter must give the value and which two must give their defaults. With the int
    // 1250, GetInt gives 1250, GetFloat gives -7.5 and GetString gives "default".
    const int* i = std::get_if<int>(&expected);
    const float* f = std::get_if<float>(&expected);
    const std::string* s = std::get_if<std::string>(&expected);
    // The defaults -77, -7.5 and "default" are not among the values the tests store, so a default
    // can't be mistaken for a stored value.
    EXPECT_EQ(PlayerPrefs::GetInt(key, -77), i ? *i : -77);
    // NaN compares unequal to itself, so EXPECT_EQ would fail even on a correct read.
    if (f && std::isnan(*f))
        EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat(key, -7.5f)));
    else
        EXPECT_EQ(PlayerPrefs::GetFloat(key, -7.5f), f ? *f : -7.5f);
    EXPECT_EQ(PlayerPrefs::GetString(key, "default"), s ? *s : "default");
}

// Picks the setter from the type held in the variant. The setters return true when the value was
// saved, so this helper suits a store that can write.
void SetValue(const std::string& key, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value))
        EXPECT_TRUE(PlayerPrefs::SetInt(key, *i));
    else if (const float* f = std::get_if<float>(&value))
        EXPECT_TRUE(PlayerPrefs::SetFloat(key, *f));
    else
        EXPECT_TRUE(PlayerPrefs::SetString(key, std::get<std::string>(value)));
}

TEST_F(PlayerPrefsTest, TypedValuesReadBackOnlyAsTheirOwnTypeInThisRunAndTheNext) {
    // Extremes of each type, plus texts that careless handling would cut or alter. The text with a
    // nul inside is built with its length of 3, because a plain literal would end after the "a".
    const std::vector<std::pair<std::string, PrefValue>> cases = {
        {"GOLD", 1250},
        {"zero int", 0},
        {"int min", std::numeric_limits<int>::min()},
        {"int max", std::numeric_limits<int>::max()},
        {"volume", 0.1f},
        {"negative float", -3.25e-8f},
        {"huge float", std::numeric_limits<float>::max()},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"not a number", std::numeric_limits<float>::quiet_NaN()},
        {"DataLevel", std::string(R"({"level":3,"map":"house"})")},
        {"empty text", std::string()},
        {"unicode", std::string("Ürün — 日本語 🎮")},
        {"nul inside", std::string("a\0b", 3)},
        {"long text", std::string(100000, 'x')},
    };
    // Everything is set before anything is read, so a write that disturbed another key would show.
    // The first round of reads checks this run, the second what the file kept.
    for (const auto& [key, value] : cases)
        SetValue(key, value);
    for (const auto& [key, value] : cases)
        ExpectOnly(key, value);
    Reopen();
    for (const auto& [key, value] : cases)
        ExpectOnly(key, value);
}

// Without a second argument the getters fall back to 0, 0.0 and an empty text; with one, they
// return it unchanged.
TEST_F(PlayerPrefsTest, MissingKeysAnswerTheDefaults) {
    EXPECT_FALSE(PlayerPrefs::HasKey("nothing"));
    EXPECT_EQ(PlayerPrefs::GetInt("nothing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("nothing", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("nothing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("nothing", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("nothing"), "");
    EXPECT_EQ(PlayerPrefs::GetString("nothing", "fallback"), "fallback");
}

TEST_F(PlayerPrefsTest, SettingAnotherTypeReplacesTheValueAndItsType) {
    PlayerPrefs::SetInt("k", 5);
    PlayerPrefs::SetString("k", "five");
    ExpectOnly("k", std::string("five"));
    PlayerPrefs::SetFloat("k", 5.5f);
    ExpectOnly("k", 5.5f);
    // Not checked until after Reopen, so the type is read from the file: a row that kept the float
    // type of the previous set would fail here.
    PlayerPrefs::SetInt("k", 6);
    Reopen();
    ExpectOnly("k", 6);
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllLastIntoTheNextRun) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetFloat("b", 2.0f);
    PlayerPrefs::SetString("c", "3");
    EXPECT_TRUE(PlayerPrefs::DeleteKey("b"));
    // Deleting a key that isn't there counts as success, since the wanted state already holds.
    EXPECT_TRUE(PlayerPrefs::DeleteKey("never set"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    Reopen();
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::HasKey("c"));

    // A value set after the wipe must survive it, in the file too: "after" is still 9 in the next
    // run, while "a" and "c" stay gone.
    EXPECT_TRUE(PlayerPrefs::DeleteAll());
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::SetInt("after", 9);
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 9);
    // With no failed writes waiting, Save has nothing left to do and reports success.
    EXPECT_TRUE(PlayerPrefs::Save());
}

// The same texts serve as keys and as values, so both paths into the SQL are covered.
TEST_F(PlayerPrefsTest, KeysAndTextsWithSqlMetacharactersRoundTrip) {
    const std::vector<std::string> texts = {
        "it's",
        "\"quoted\"",
        "'); DROP TABLE prefs; --",
        "x' OR '1'='1",
        "%",
        "_",
        "a%b_c",
        "semi;colon",
        "back\\slash",
        "?1",
        ":name @name $name",
        "line\nbreak\ttab",
        "",
    };
    // Each key gets the next text in the list as its value, and the last key wraps round to the
    // first text. Key "it's" therefore holds "\"quoted\"", and a mix-up of key and value would
    // show.
    for (size_t i = 0; i < texts.size(); ++i)
        PlayerPrefs::SetString(texts[i], texts[(i + 1) % texts.size()]);
    // Wildcards of LIKE and quotes must not reach further than their own key.
    EXPECT_TRUE(PlayerPrefs::DeleteKey("%"));
    Reopen();
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        // The one key deleted above. Its text is still in use as the value of the key before it,
        // which must remain.
        if (texts[i] == "%") {
            EXPECT_FALSE(PlayerPrefs::HasKey(texts[i]));
            continue;
        }
        EXPECT_EQ(PlayerPrefs::GetString(texts[i], "missing"), texts[(i + 1) % texts.size()]);
    }
    // The loop can't notice keys that shouldn't exist, but the count does: 13 texts less the
    // deleted one leave 12.
    Json all = Json::parse(PlayerPrefs::DumpJson());
    EXPECT_EQ(all.size(), texts.size() - 1);
}

TEST_F(PlayerPrefsTest, DumpJsonListsEveryKeyWithTypeAndValue) {
    PlayerPrefs::SetInt("GOLD", 5);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetString("name", "Bo \"the\" bot");
    // Neither byte can occur in valid UTF-8. JSON text can't carry them, so the dump gives one
    // replacement character for each, two in all.
    PlayerPrefs::SetString("bad utf8", std::string("\xff\xfe", 2));
    Json all = Json::parse(PlayerPrefs::DumpJson());
    // The float has to appear as 0.1. Widened to a double, 0.1f would print as
    // 0.10000000149011612, which is not equal to the 0.1 parsed here.
    Json expected = Json::parse(R"({
        "GOLD": {"type": "int", "value": 5},
        "bad utf8": {"type": "string", "value": "\ufffd\ufffd"},
        "name": {"type": "string", "value": "Bo \"the\" bot"},
        "volume": {"type": "float", "value": 0.1}
    })");
    EXPECT_EQ(all, expected);

    PlayerPrefs::DeleteAll();
    EXPECT_EQ(PlayerPrefs::DumpJson(), "{}");
}

TEST_F(PlayerPrefsTest, ApplySetArgumentStoresTypedValues) {
    std::string error;
    // The three accepted forms: "int:" and "str:" name the type, and a bare number such as 0.25
    // becomes a float. The text after "str:" is kept whole, with its own colon and quotes.
    EXPECT_TRUE(PlayerPrefs::ApplySetArgument("GOLD=int:500", error)) << error;
    EXPECT_TRUE(PlayerPrefs::ApplySetArgument("volume=0.25", error)) << error;
    EXPECT_TRUE(PlayerPrefs::ApplySetArgument("DataLevel=str:{\"level\":2}", error)) << error;
    // A bare word is not a number and has no type in front, so the call is refused, fills in the
    // error and leaves no key behind.
    EXPECT_FALSE(PlayerPrefs::ApplySetArgument("KEY=five", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("KEY"));
    Reopen();
    ExpectOnly("GOLD", 500);
    ExpectOnly("volume", 0.25f);
    ExpectOnly("DataLevel", std::string("{\"level\":2}"));
}

TEST_F(PlayerPrefsTest, FirstUseWithoutOpenUsesTheDataFolder) {
    // SetUp has already opened a store in the fixture's folder; it has to go before a first use
    // can be tried.
    PlayerPrefs::Close();
    TempFolder data;
    ASSERT_TRUE(DataFolder::Set(data.path() / "nested"));
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    // The set opens the store by itself, creating the missing "nested" folder and prefs.db in it.
    // After the next Close the get does the same and finds the 3 in the file.
    EXPECT_TRUE(PlayerPrefs::SetInt("GOLD", 3));
    EXPECT_TRUE(fs::exists(data.path() / "nested" / "prefs.db"));
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("GOLD"), 3);
}

TEST_F(PlayerPrefsTest, StoreThatCannotBeOpenedRunsInMemory) {
    PlayerPrefs::Close();
    // A file where the store's folder should be: nothing can be created below it.
    WriteFile(folder.path() / "blocked", "a file");
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(folder.path() / "blocked"));
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Error, HasSubstr("memory only"))));
    // False means the value was not saved, yet it still holds for this run: the get below returns
    // 10. Save fails too, as there is no file to write to.
    EXPECT_FALSE(PlayerPrefs::SetInt("GOLD", 10));
    EXPECT_EQ(PlayerPrefs::GetInt("GOLD"), 10);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(ReadFile(folder.path() / "blocked"), "a file");
}

TEST_F(PlayerPrefsTest, WritesThatFailHoldForTheRunAndSaveWritesThemLater) {
    PlayerPrefs::SetInt("GOLD", 1);
    PlayerPrefs::SetInt("KEY", 1);
    PlayerPrefs::SetInt("old", 1);
    {
        FileSizeLimit full(1);  // nothing can grow: the disk is full
        LogCapture log;
        // 20 texts of 5000 bytes need about 100,000 bytes of new room, so writes are already
        // failing when the two smaller changes follow.
        for (int i = 0; i < 20; ++i)
            PlayerPrefs::SetString("filler" + std::to_string(i), std::string(5000, 'f'));
        // False reports the failed save, while the change still counts in memory: GOLD reads as 2
        // and "old" is gone for the rest of the run.
        EXPECT_FALSE(PlayerPrefs::SetInt("GOLD", 2));
        EXPECT_FALSE(PlayerPrefs::DeleteKey("old"));
        EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Error, HasSubstr("will retry on Save"))));
        EXPECT_EQ(PlayerPrefs::GetInt("GOLD"), 2);
        EXPECT_FALSE(PlayerPrefs::HasKey("old"));
        EXPECT_FALSE(PlayerPrefs::Save());
    }
    // The limit ended with the block above, so Save can now write what was held back. After Reopen
    // the file shows the new GOLD, the missing "old", the last filler, and KEY, which no failed
    // write touched.
    EXPECT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("GOLD"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("KEY"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("old"));
    EXPECT_EQ(PlayerPrefs::GetString("filler19").size(), 5000u);

    // A wipe that failed is written before the values set after it.
    {
        FileSizeLimit full(1);
        EXPECT_FALSE(PlayerPrefs::DeleteAll());
        EXPECT_FALSE(PlayerPrefs::SetInt("after wipe", 3));
    }
    // The order of the held changes matters. Written after the set, the wipe would remove "after
    // wipe"; left out, it would let GOLD and the fillers return. One key in the dump rules out
    // both.
    EXPECT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(Json::parse(PlayerPrefs::DumpJson()),
              Json::parse(R"({"after wipe":{"type":"int","value":3}})"));
}

// Each case spoils a store file in its own way; the store must move it aside untouched and
// start fresh in its place.
struct Corruption {
    const char* name;
    // Called with the store closed, and must leave it closed, because the test reads the file and
    // opens the store right after.
    void (*spoil)(const fs::path& file);
};

// gtest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const Corruption& c, std::ostream* out) {
    *out << c.name;
}

// Plain text stands where SQLite expects its file header, so the file isn't a database at all.
void Garbage(const fs::path& file) {
    std::string bytes;
    for (int i = 0; i < 200; ++i)
        bytes += "this is not a database ";
    WriteFile(file, bytes);
}

// Leaves a valid start of the file with broken content behind it, so the damage shows up when
// pages are read, not from the header.
void DamagedPages(const fs::path& file) {
    PlayerPrefs::Close();
    PlayerPrefs::Open(file.parent_path());
    // 300 texts of 100 bytes make at least 30,000 bytes, well past the stretch overwritten below.
    for (int i = 0; i < 300; ++i)
        PlayerPrefs::SetString("key" + std::to_string(i), std::string(100, 'v'));
    PlayerPrefs::Close();
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 12000u);
    // The first 4096 bytes, with SQLite's 100-byte header, stay intact. The pattern changes from
    // byte to byte: 0xA5 at 4096, 0xA4 at 4097.
    for (size_t i = 4096; i < 12000; ++i)
        bytes[i] = static_cast<char>(0xA5 ^ i);
    WriteFile(file, bytes);
}

// A sound SQLite file whose prefs table has other columns than the store uses, so a check of the
// file's structure alone would pass it.
void ForeignTable(const fs::path& file) {
    fs::remove(file);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, data BLOB)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// Keeps the first 100 bytes, the length of SQLite's header, so the file announces a database and
// has no pages to go with it.
void Truncated(const fs::path& file) {
    DamagedPages(file);
    std::string bytes = ReadFile(file);
    WriteFile(file, bytes.substr(0, 100));
}

class CorruptStoreTest : public PlayerPrefsTest, public ::testing::WithParamInterface<Corruption> {};

TEST_P(CorruptStoreTest, IsMovedAsideAndAFreshStoreWorks) {
    PlayerPrefs::Close();
    fs::path file = folder.path() / "prefs.db";
    GetParam().spoil(file);
    // Read before Open, which moves the file away; this is the content the moved file is compared
    // with.
    std::string spoiled = ReadFile(file);

    LogCapture log;
    EXPECT_TRUE(PlayerPrefs::Open(folder.path()));
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Error, HasSubstr("moved it to"))));

    // Found by the start of its name, as the rest is up to the store. There must be exactly one,
    // and the assertion stops the test before aside[0] could be read from an empty list.
    std::vector<fs::path> aside;
    for (auto& entry : fs::directory_iterator(folder.path()))
        if (entry.path().filename().string().starts_with("prefs.db.corrupt-")) aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    // EXPECT_TRUE keeps the failure message short; EXPECT_EQ would print both binary files.
    EXPECT_TRUE(ReadFile(aside[0]) == spoiled) << "the file moved aside differs from what was there";

    // DamagedPages and Truncated had stored "key1", so finding it would mean old content had
    // reached the fresh store.
    EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
    EXPECT_TRUE(PlayerPrefs::SetInt("GOLD", 42));
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("GOLD"), 42);
}

// The name from the struct becomes part of the test's name, so it may hold letters, digits and
// underscores but no spaces.
INSTANTIATE_TEST_SUITE_P(Spoiled, CorruptStoreTest,
                         ::testing::Values(Corruption{"Garbage", Garbage},
                                           Corruption{"DamagedPages", DamagedPages},
                                           Corruption{"ForeignTable", ForeignTable},
                                           Corruption{"Truncated", Truncated}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsTest, RowOfUnknownTypeReadsAsDefaultAndIsKept) {
    PlayerPrefs::SetInt("good", 1);
    PlayerPrefs::Close();
    // Rows like these can't be made through the setters, so a direct connection adds them. It is
    // closed again before the store opens the file.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder.path() / "prefs.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "INSERT INTO prefs (key, type, value) VALUES ('odd', 9, 'x'), ('wrong', 1, 'text')",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning, HasSubstr("\"odd\""))));
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning, HasSubstr("\"wrong\""))));
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 1);
    // Type 9 stands for no known type, so the key counts as missing. "wrong" claims type 1, an
    // int, but holds text: GetInt gives the default, and GetString doesn't offer the text either.
    EXPECT_FALSE(PlayerPrefs::HasKey("odd"));
    EXPECT_EQ(PlayerPrefs::GetInt("wrong", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("wrong", "-"), "-");
}

// Runs SQL on the closed store's file, as damage or an older version of the game would leave it.
void OnFile(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // Not an assertion, so that the message is freed and the connection closed even when the SQL
    // fails. sqlite3_free accepts null, which is what error stays at on success.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "") << ": " << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

// Damage that leaves a readable file (the quick check passes) but renames a key or changes a
// value: the row no longer matches its sum, and the second copy's last saved value comes back.
TEST_F(PlayerPrefsTest, RowsThatNoLongerMatchTheirSumComeBackFromTheSecondCopy) {
    struct Case {
        const char* name;
        const char* damage;
        int gold;           // GOLD after the next start (-1: gone)
        bool restoredLine;  // "restored ... from the second copy"
        bool lostLine;      // the row and its copy are both damaged: dropped
    };
    // Damage to the first table is undone from the copy, and damage to the copy alone leaves 300
    // in place with no word of a restore. A deleted row has no sum left to fail; the copy alone
    // shows it existed. With 5 in one table and 6 in the other, neither matches its sum, so the
    // key is dropped and -1 is the getter's default.
    const Case cases[] = {
        {"a renamed key", "UPDATE prefs SET key = 'GOLE' WHERE key = 'GOLD'", 300, true, false},
        {"a changed value", "UPDATE prefs SET value = 999999 WHERE key = 'GOLD'", 300, true, false},
        {"a lost row", "DELETE FROM prefs WHERE key = 'GOLD'", 300, true, false},
        {"a renamed copy", "UPDATE prefs_copy SET key = 'GOLE' WHERE key = 'GOLD'", 300, false, false},
        {"a changed copy", "UPDATE prefs_copy SET value = 7 WHERE key = 'GOLD'", 300, false, false},
        {"both damaged",
         "UPDATE prefs SET value = 5 WHERE key = 'GOLD'; UPDATE prefs_copy SET value = 6 WHERE key = 'GOLD'",
         -1, false, true},
    };
    const fs::path file = folder.path() / "prefs.db";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, so each one starts from GOLD at 300 in both tables.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("GOLD", 300);
        PlayerPrefs::SetString("name", "Ada");
        PlayerPrefs::Close();
        OnFile(file, c.damage);

        LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
        EXPECT_EQ(PlayerPrefs::GetInt("GOLD", -1), c.gold);
        EXPECT_FALSE(PlayerPrefs::HasKey("GOLE"));
        EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada") << "an untouched row stays";
        EXPECT_EQ(log.Saw(LogLevel::Warning, "restored its last saved value from the second copy"),
                  c.restoredLine);
        EXPECT_EQ(log.Saw(LogLevel::Warning, "dropped the damaged row \"GOLD\""), c.lostLine);
        // The file agrees with what was read: the next start reads the same without a word.
        Reopen();
        LogCapture again;
        // The messages of this second start are the ones checked, since the Reopen before it ran
        // without this capture.
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("GOLD", -1), c.gold);
        EXPECT_FALSE(again.Saw(LogLevel::Warning, "PlayerPrefs")) << again.All();
    }
}

// Texts past the limit are refused when set and ignored when a file holds one (a damaged or
// foreign store), so a start never reads without bound.
TEST_F(PlayerPrefsTest, TextsPastTheLimitAreRefusedAndIgnored) {
    // One byte over the limit, while "edge" below has exactly the limit and must be accepted.
    const std::string huge(PreferenceStore::kMaxTextBytes + 1, 'x');
    PlayerPrefs::SetString("note", "short");
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::SetString("note", huge));
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Error, HasSubstr("refused to save \"note\""))));
    EXPECT_EQ(PlayerPrefs::GetString("note"), "short");
    EXPECT_TRUE(PlayerPrefs::SetString("edge", std::string(PreferenceStore::kMaxTextBytes, 'y')));
    PlayerPrefs::Close();
    // Changes the first table and not the copy, which still holds "short" for the next start to
    // bring back. The text is nothing but x, so it can stand between quotes in the SQL as it is.
    OnFile(folder.path() / "prefs.db",
           ("UPDATE prefs SET value = '" + huge + "' WHERE key = 'note'").c_str());
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    EXPECT_THAT(log.lines(),
                Contains(LoggedAtLeast(LogLevel::Warning, HasSubstr("more than a saved text may hold"))));
    EXPECT_EQ(PlayerPrefs::GetString("note"), "short") << "the copy's value comes back";
    EXPECT_EQ(PlayerPrefs::GetString("edge").size(), PreferenceStore::kMaxTextBytes);
}

// A store written before the sums and the copy reads as it is, and is protected from then on.
TEST_F(PlayerPrefsTest, AStoreFromBeforeTheCopyIsReadWholeAndCopied) {
    PlayerPrefs::Close();
    const fs::path file = folder.path() / "prefs.db";
    // Removes the file SetUp made, so OnFile creates a new one that has the old single table and
    // no sums.
    fs::remove(file);
    OnFile(
        file,
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
        "INSERT INTO prefs VALUES ('GOLD', 1, 120), ('speed', 2, 2.5), ('DataLevel', 3, '{\"level\":3}');");
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    // Rows without a sum must not be taken for damaged ones, so the first start has nothing to
    // warn about.
    EXPECT_THAT(log.lines(), Not(Contains(LoggedAtLeast(LogLevel::Warning, _))));
    EXPECT_EQ(PlayerPrefs::GetInt("GOLD"), 120);
    EXPECT_EQ(PlayerPrefs::GetFloat("speed"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("DataLevel"), "{\"level\":3}");
    PlayerPrefs::Close();
    // Shows that the first start added sums and a copy: without them the renamed row would read as
    // a valid GOLE and GOLD would be gone.
    OnFile(file, "UPDATE prefs SET key = 'GOLE' WHERE key = 'GOLD'");
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("GOLD"), 120);
    EXPECT_FALSE(PlayerPrefs::HasKey("GOLE"));
}

}  // namespace
}  // namespace engine
