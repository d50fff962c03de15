/*
 * Checks where the user's folders are placed and how files are written into the data folder.
 * Folder rules are tested against a made-up environment, so the real variables play no part. The
 * writing tests work on the real disk inside a temporary folder, and look at what is left there
 * after success, refusal or failure. The disk and in-memory versions are given the same bad names,
 * so that they agree on what to refuse.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/backends/desktop/disk_files.h"
#include "platform/backends/desktop/user_folders.h"
#include "tests/services/temp_folder.h"
#include "tests/support/fixture.h"

namespace bq {
namespace {

using test::read_text;
using test::temp_folder;
namespace fs = std::filesystem;

struct folder_case {
  const char* what;
  // A variable left out of the map is unset, which is a different case from one set to empty text;
  // both must fall back to the home folder.
  std::map<std::string, std::string> env;
  const char* config;
  const char* data;
  const char* state;
};

TEST(UserFolders, FollowTheXdgRules) {
  const folder_case cases[] = {
      {"all set",
       {{"XDG_CONFIG_HOME", "/srv/conf"},
        {"XDG_DATA_HOME", "/srv/data"},
        {"XDG_STATE_HOME", "/srv/state"},
        {"HOME", "/home/ada"}},
       "/srv/conf",
       "/srv/data",
       "/srv/state"},
      {"only the home",
       {{"HOME", "/home/ada"}},
       "/home/ada/.config",
       "/home/ada/.local/share",
       "/home/ada/.local/state"},
      {"empty variables",
       {{"XDG_CONFIG_HOME", ""},
        {"XDG_DATA_HOME", ""},
        {"XDG_STATE_HOME", ""},
        {"HOME", "/home/ada"}},
       "/home/ada/.config",
       "/home/ada/.local/share",
       "/home/ada/.local/state"},
      {"relative variables are ignored",
       {{"XDG_CONFIG_HOME", "conf"},
        {"XDG_DATA_HOME", "./data"},
        {"XDG_STATE_HOME", "state"},
        {"HOME", "/home/ada"}},
       "/home/ada/.config",
       "/home/ada/.local/share",
       "/home/ada/.local/state"},
      {"one of each",
       {{"XDG_DATA_HOME", "/data"}, {"HOME", "/u"}},
       "/u/.config",
       "/data",
       "/u/.local/state"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Answers like getenv, with null for an unset variable. The returned text belongs to the
    // case's map, which outlives the calls below.
    environment env = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(user_folder(user_folder_kind::config, env), fs::path(c.config));
    EXPECT_EQ(user_folder(user_folder_kind::data, env), fs::path(c.data));
    EXPECT_EQ(user_folder(user_folder_kind::state, env), fs::path(c.state));
  }
}

TEST(DataFiles, TheFolderIsMadeWhenAskedFor) {
  temp_folder dir;
  disk_files files(dir / "share/bellquist");
  // Creating the object touches nothing on disk; asking for the folder makes it, with its missing
  // parents.
  EXPECT_FALSE(fs::exists(dir / "share"));
  EXPECT_EQ(files.data_folder(), dir / "share/bellquist");
  EXPECT_TRUE(fs::is_directory(dir / "share/bellquist"));
}

TEST(DataFiles, WriteAWholeFileAndReplaceIt) {
  temp_folder dir;
  disk_files files(dir / "data");
  // The length is given because the text holds a zero byte, at which a plain literal would end
  // after "PNG". The 12 bytes include the literal's closing zero.
  const std::string bytes("PNG\0\x01\xff tail", 12);
  ASSERT_TRUE(files.write_file("shots/heart.png", bytes).ok());
  EXPECT_EQ(read_text(dir / "data/shots/heart.png"), bytes);
  ASSERT_TRUE(files.write_file("shots/heart.png", "short").ok());
  EXPECT_EQ(read_text(dir / "data/shots/heart.png"), "short");
  // The only entry is the target, so neither write left a temporary file beside it.
  EXPECT_EQ(test::temp_folder::listing_of(dir / "data/shots"),
            std::vector<std::string>{"heart.png"});
}

TEST(DataFiles, AWriteThatCannotHappenSaysWhy) {
  temp_folder dir;
  // A plain file takes the folder's place, so the folder cannot be made and the write has to fail
  // without harming that file.
  test::write_text(dir / "data", "a file where the folder should be");
  disk_files files(dir / "data");
  auto r = files.write_file("notes.txt", "text");
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find((dir / "data").string()), std::string::npos) << r.error;
  EXPECT_EQ(read_text(dir / "data"), "a file where the folder should be");
}

TEST(DataFiles, NamesMustStayInsideTheFolder) {
  temp_folder dir;
  disk_files disk(dir / "data");
  recording_files memory;
  // Besides absolute names and those that climb out, names with empty or "." parts are refused.
  // "a/../../b" goes into a, back out, and then one level above the folder. The last name needs
  // its length of 3 to keep the zero byte.
  const std::string refused[] = {"",    "/etc/passwd", "../outside", "a/../../b",           "a//b",
                                 "./a", "a/",          "..",         std::string("a\0b", 3)};
  for (auto& name : refused) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(disk.write_file(name, "x").ok());
    EXPECT_FALSE(memory.write_file(name, "x").ok());
  }
  EXPECT_TRUE(memory.files().empty());
  // Not even the data folder is left behind by a refused name.
  EXPECT_EQ(test::temp_folder::listing_of(dir.path()), std::vector<std::string>{});
  ASSERT_TRUE(memory.write_file("a/b.txt", "x").ok());
  EXPECT_EQ(memory.files(), (std::map<std::string, std::string>{{"a/b.txt", "x"}}));
}

TEST(StagedFile, DroppedBeforeCommitLeavesTheTargetAlone) {
  temp_folder dir;
  test::write_text(dir / "target", "old");
  {
    // The inner block matters: leaving it destroys the staged file without a commit, which must
    // remove the temporary file and keep the old target.
    staged_file f(dir / "target");
    ASSERT_TRUE(f.write("new").ok());
    EXPECT_TRUE(fs::exists(f.temp_path()));
  }
  EXPECT_EQ(read_text(dir / "target"), "old");
  EXPECT_EQ(dir.listing(), std::vector<std::string>{"target"});
}

TEST(StagedFile, AFolderThatIsNotThereIsAnError) {
  temp_folder dir;
  // Unlike writing through the data folder, this call does not make missing parents, and it passes
  // on the system's own reason.
  auto r = write_file_atomically(dir / "missing/target", "bytes");
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find("No such file or directory"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace bq
