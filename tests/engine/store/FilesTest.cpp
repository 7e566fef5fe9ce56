/*
 * Exercises the Files functions against a real folder tree on disk, with DataFolder pointing into
 * a temporary folder. The fixture lays out a data folder, a sibling folder beside it and symlinks
 * leading to both, and the tests then pass names through Files and check the results, the log and
 * the disk itself. The data folder is state shared by the whole process, so each test sets it
 * first and resets it at the end.
 */
#include "engine/store/Files.h"

#include <gtest/gtest.h>
#include <fstream>
#include <sstream>

#include "engine/store/DataFolder.h"
#include "tests/engine/store/FileSizeLimit.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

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

// Reads straight from disk without going through Files, so a check does not depend on the code
// under test. A file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// <temp>/data is the data folder; <temp>/outside holds a file that no name may reach.
class FilesTest : public ::testing::Test {
  protected:
    // DataFolder::Set comes first because it creates the data folder, which the links below need
    // as their parent. One link leads to a folder outside, one to a file outside, and link-in
    // stays inside.
    void SetUp() override {
        data = root.path() / "data";
        outside = root.path() / "outside";
        ASSERT_TRUE(DataFolder::Set(data));
        fs::create_directories(outside);
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before a test reads it.
        std::ofstream(outside / "secret") << "secret";
        fs::create_directories(data / "inner");
        fs::create_directory_symlink(outside, data / "link-out");
        fs::create_symlink(outside / "secret", data / "file-link-out");
        fs::create_directory_symlink(data / "inner", data / "link-in");
    }
    // Runs before root is destroyed, so the process does not keep pointing at a removed folder.
    void TearDown() override { DataFolder::Reset(); }

    TempFolder root;
    fs::path data, outside;
};

TEST_F(FilesTest, NamesThatLeaveTheDataFolderAreRefused) {
    // Names climb out by dots or through links. In a/../../outside/secret the first .. cancels a
    // and the second leaves the data folder. The last name needs its length of 15, since a plain
    // literal would end at the NUL and become the acceptable /Saved.
    const std::vector<std::string> refused = {
        "..",
        "/..",
        "../outside/secret",
        "/../outside/secret",
        "a/../../outside/secret",
        "/AppPromotion/../../outside/secret",
        "./../outside/secret",
        "inner/../../outside/secret",
        "/link-out/secret",
        "link-out",
        "/link-out/new-file",
        "/file-link-out",
        std::string("/Saved\0Icon.png", 15),
    };
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        // A new capture for each name, read right after Resolve, so an error logged for an earlier
        // name cannot satisfy the check.
        LogCapture log;
        EXPECT_FALSE(Files::Resolve(name).has_value());
        EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Error, HasSubstr("refused"))));
        EXPECT_FALSE(Files::Exists(name));
        EXPECT_FALSE(Files::ReadText(name).has_value());
        EXPECT_FALSE(Files::WriteText(name, "overwritten"));
        EXPECT_FALSE(Files::WriteAtomic(name, std::string_view("overwritten")));
        EXPECT_FALSE(Files::Copy("/inner", name));
        EXPECT_FALSE(Files::Delete(name));
        EXPECT_FALSE(Files::ListFolder(name).has_value());
    }
    EXPECT_EQ(ReadFile(outside / "secret"), "secret");
    // The count catches changes the content check cannot: a new-file written through link-out
    // would make it 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
}

TEST_F(FilesTest, NamesInsideTheDataFolderResolve) {
    // A leading slash means the data folder, so /etc/passwd lands in data/etc/passwd, while an
    // absolute path already under the data folder is not nested again. Paths compare element by
    // element, so inner/.. must come back as data without a trailing slash, and link-in must keep
    // its own name rather than become inner.
    const std::vector<std::pair<std::string, fs::path>> accepted = {
        {"/SavedIcon.png", data / "SavedIcon.png"},
        {"SavedIcon.png", data / "SavedIcon.png"},
        {"//SavedIcon.png", data / "SavedIcon.png"},
        {"/AppPromotion/Image/com.tovask.game7", data / "AppPromotion" / "Image" / "com.tovask.game7"},
        {"/AppPromotion/Video/../Image/x", data / "AppPromotion" / "Image" / "x"},
        {"/", data},
        {"", data},
        {"inner/..", data},
        {(data / "inner" / "x").string(), data / "inner" / "x"},
        {"/link-in/x", data / "link-in" / "x"},
        {"/etc/passwd", data / "etc" / "passwd"},
        {"..hidden", data / "..hidden"},
    };
    for (const auto& [name, expected] : accepted) {
        SCOPED_TRACE(name);
        auto resolved = Files::Resolve(name);
        ASSERT_TRUE(resolved.has_value());
        EXPECT_EQ(*resolved, expected);
    }
}

TEST_F(FilesTest, WritesReadBackAndCreateTheirFolders) {
    // Holds every byte value once, so a NUL or line ending altered on the way would show.
    std::vector<uint8_t> bytes(256);
    for (int i = 0; i < 256; ++i)
        bytes[i] = static_cast<uint8_t>(i);
    EXPECT_TRUE(Files::WriteBytes("/AppPromotion/Image/app1", bytes));
    EXPECT_EQ(Files::ReadBytes("/AppPromotion/Image/app1"), bytes);
    EXPECT_TRUE(Files::WriteText("/notes.txt", "first"));
    // Shorter than the text before it: without truncation the file would read 2ndst.
    EXPECT_TRUE(Files::WriteText("/notes.txt", "2nd"));
    EXPECT_EQ(Files::ReadText("/notes.txt"), "2nd");
    EXPECT_TRUE(Files::WriteAtomic("/AppPromotion/Video/app1.mp4", std::string_view("video")));
    EXPECT_EQ(Files::ReadText("/AppPromotion/Video/app1.mp4"), "video");
    EXPECT_TRUE(Files::WriteAtomic("/empty", std::string_view()));
    // An empty file reads as a present, empty value, unlike the missing file below, which gives no
    // value.
    EXPECT_EQ(Files::ReadText("/empty"), "");

    EXPECT_FALSE(Files::ReadBytes("/missing").has_value());
    EXPECT_FALSE(Files::ReadText("/AppPromotion").has_value());  // a folder
    EXPECT_TRUE(Files::Exists("/AppPromotion"));
    EXPECT_FALSE(Files::Exists("/missing"));
}

TEST_F(FilesTest, CopyImportDeleteAndListFolders) {
    // The NUL in the middle shows that copying goes by size; the 11 bytes are two high bytes,
    // jpeg, the NUL and data.
    std::ofstream(root.path() / "picked.jpg", std::ios::binary) << std::string("\xff\xd8jpeg\0data", 11);
    EXPECT_TRUE(Files::Import(root.path() / "picked.jpg", "/SavedIcon.png"));
    EXPECT_EQ(Files::ReadText("/SavedIcon.png"), std::string("\xff\xd8jpeg\0data", 11));
    // A missing source must fail before the destination is touched, so the earlier import stays
    // whole.
    EXPECT_FALSE(Files::Import(root.path() / "missing.jpg", "/SavedIcon.png"));
    EXPECT_EQ(Files::ReadText("/SavedIcon.png"), std::string("\xff\xd8jpeg\0data", 11));

    EXPECT_TRUE(Files::Copy("/SavedIcon.png", "/backup/icon"));
    EXPECT_EQ(Files::ReadText("/backup/icon"), Files::ReadText("/SavedIcon.png"));
    EXPECT_FALSE(Files::Copy("/missing", "/backup/other"));
    EXPECT_FALSE(Files::Exists("/backup/other"));

    EXPECT_TRUE(Files::CreateFolder("/AppPromotion/Image"));
    // A folder that already exists counts as success, but a file under that name does not.
    EXPECT_TRUE(Files::CreateFolder("/AppPromotion/Image"));
    EXPECT_FALSE(Files::CreateFolder("/SavedIcon.png"));
    // The order is part of the check: names sort by byte value, so capitals come before lower
    // case. Links are listed by name, even those Resolve refuses to follow.
    EXPECT_EQ(Files::ListFolder("/"),
              (std::vector<std::string>{"AppPromotion", "SavedIcon.png", "backup", "file-link-out", "inner",
                                        "link-in", "link-out"}));
    EXPECT_FALSE(Files::ListFolder("/SavedIcon.png").has_value());

    EXPECT_TRUE(Files::Delete("/backup"));
    EXPECT_FALSE(Files::Exists("/backup/icon"));
    EXPECT_TRUE(Files::Delete("/backup"));  // already gone
    // The data folder itself cannot be deleted, whether named directly or by a name that resolves
    // to it.
    EXPECT_FALSE(Files::Delete("/"));
    EXPECT_FALSE(Files::Delete("inner/.."));
    EXPECT_TRUE(Files::Exists("/SavedIcon.png"));
}

TEST_F(FilesTest, FailedAtomicWriteKeepsTheOldContentAndLeavesNoTemporary) {
    ASSERT_TRUE(Files::WriteAtomic("/inner/save.json", std::string_view("{\"old\":true}")));
    std::string big(1 << 20, 'n');
    {
        // Big is 1,048,576 bytes, far past 4096, so the write fails partway. The inner scope
        // restores the limit before the same write is tried again below.
        FileSizeLimit limit(4096);
        LogCapture log;
        EXPECT_FALSE(Files::WriteAtomic("/inner/save.json", std::string_view(big)));
        EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Error, HasSubstr("old content kept"))));
    }
    EXPECT_EQ(Files::ReadText("/inner/save.json"), "{\"old\":true}");
    // SetUp leaves inner empty, so any second entry would be a leftover of the failed write.
    EXPECT_EQ(Files::ListFolder("/inner"), (std::vector<std::string>{"save.json"}));

    EXPECT_TRUE(Files::WriteAtomic("/inner/save.json", std::string_view(big)));
    EXPECT_EQ(Files::ReadText("/inner/save.json"), big);
    EXPECT_EQ(Files::ListFolder("/inner"), (std::vector<std::string>{"save.json"}));
}

TEST(DataFolderTest, SetCreatesTheFolderAndTheEnvironmentOverridesTheDefault) {
    TempFolder root;
    EXPECT_TRUE(DataFolder::Set(root.path() / "a" / "b"));
    EXPECT_TRUE(fs::is_directory(root.path() / "a" / "b"));
    EXPECT_EQ(DataFolder::Path(), root.path() / "a" / "b");
    std::ofstream(root.path() / "file") << "x";
    // A plain file stands where a parent folder is needed, so Set fails, and the path set before
    // stays in force.
    EXPECT_FALSE(DataFolder::Set(root.path() / "file" / "sub"));
    EXPECT_EQ(DataFolder::Path(), root.path() / "a" / "b");

    ::setenv("BOTCHASE_DATA", "/tmp/from-env", 1);
    EXPECT_EQ(DataFolder::FromEnvironmentOr("/default"), fs::path("/tmp/from-env"));
    ::setenv("BOTCHASE_DATA", "", 1);
    // An empty variable counts as unset and gives the default.
    EXPECT_EQ(DataFolder::FromEnvironmentOr("/default"), fs::path("/default"));
    ::unsetenv("BOTCHASE_DATA");
    EXPECT_EQ(DataFolder::FromEnvironmentOr("/default"), fs::path("/default"));
    DataFolder::Reset();
    EXPECT_FALSE(DataFolder::IsSet());
}

}  // namespace
}  // namespace engine
