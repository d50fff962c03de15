/*
 * Checks that preference values survive being set, saved and read back, and that a damaged file
 * leads to defaults and a report. One table of typed values feeds two helpers, set and
 * expect_stored, which run against memory_preferences and file_preferences alike. The file tests
 * follow one pattern: build a file_preferences on a temporary folder, change it, call save, then
 * build another on the same folder, since the constructor is what reads the file. The log outlives
 * a single step, so tests empty it with take_log before the step whose messages they check.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/backends/desktop/file_preferences.h"
#include "platform/services/preferences_json.h"
#include "tests/services/temp_folder.h"
#include "tests/support/fixture.h"

namespace bq {
namespace {

using test::read_text;
using test::temp_folder;
using test::write_text;

struct stored {
  const char* key;
  preference_value value;
};

// The keys must differ from one another, because the file test compares the size of this table
// with the number of values read back. Infinity and NaN have no number form in JSON, and the
// smallest denormal and the largest float sit at the ends of the range, so these rows show whether
// the encoding loses anything.
const stored values_of_each_type[] = {
    {"zero", 0},
    {"taps", 42},
    {"lowest", INT_MIN},
    {"highest", INT_MAX},
    {"zoom", 0.1f},
    {"tiny", std::numeric_limits<float>::denorm_min()},
    {"huge", -std::numeric_limits<float>::max()},
    {"infinite", std::numeric_limits<float>::infinity()},
    {"not a number", std::numeric_limits<float>::quiet_NaN()},
    {"empty", std::string()},
    {"language", std::string("en")},
    {"escapes", std::string("a \"quote\", a \\ and a\nnew line")},
    {"Schädel 頭蓋骨", std::string("unicode ✓")},
};

void set(preferences& p, const stored& s) {
  if (auto* i = std::get_if<int>(&s.value))
    p.set_int(s.key, *i);
  else if (auto* f = std::get_if<float>(&s.value))
    p.set_float(s.key, *f);
  else
    p.set_string(s.key, std::get<std::string>(s.value));
}

// Reads the value back by its own type, with a default that differs from it.
void expect_stored(const preferences& p, const stored& s) {
  SCOPED_TRACE(s.key);
  EXPECT_TRUE(p.has(s.key));
  if (auto* i = std::get_if<int>(&s.value)) {
    // A default equal to the stored value would hide a missing key, so a stored 7 is read with
    // default 8 and any other int, such as 42, with default 7.
    EXPECT_EQ(p.get_int(s.key, *i == 7 ? 8 : 7), *i);
  } else if (auto* f = std::get_if<float>(&s.value)) {
    float got = p.get_float(s.key, 7.5f);
    // Compares the bytes because NaN is unequal to itself under ==, which would fail the "not a
    // number" row even when it came back intact.
    EXPECT_EQ(std::memcmp(&got, f, sizeof got), 0) << got << " != " << *f;
  } else {
    EXPECT_EQ(p.get_string(s.key, "fallback"), std::get<std::string>(s.value));
  }
}

TEST(Preferences, EachTypeRoundTripsInMemory) {
  memory_preferences p;
  for (auto& s : values_of_each_type) set(p, s);
  for (auto& s : values_of_each_type) expect_stored(p, s);
}

TEST(Preferences, EachTypeRoundTripsThroughTheFile) {
  temp_folder dir;
  test::take_log();
  {
    // The inner scope destroys this object before the file is read, so the values checked below
    // can come only from disk.
    file_preferences p(dir.path());
    for (auto& s : values_of_each_type) set(p, s);
    ASSERT_TRUE(p.save().ok());
  }
  file_preferences again(dir.path());
  for (auto& s : values_of_each_type) expect_stored(again, s);
  EXPECT_EQ(again.values().size(), std::size(values_of_each_type));
  EXPECT_TRUE(test::take_log().empty());
}

TEST(Preferences, FloatsAreWrittenInTheirShortestForm) {
  temp_folder dir;
  file_preferences p(dir.path());
  p.set_float("zoom", 0.1f);
  ASSERT_TRUE(p.save().ok());
  // 0.1f widened to a double prints as 0.10000000149011612. The newline in the pattern rules out
  // such trailing digits, and also a comma, as zoom is the only entry in its section.
  EXPECT_NE(read_text(p.file()).find("\"zoom\": 0.1\n"), std::string::npos) << read_text(p.file());
}

TEST(Preferences, MissingKeysAndOtherTypesGiveTheDefault) {
  memory_preferences p;
  p.set_int("count", 3);
  p.set_float("ratio", 0.5f);
  p.set_string("name", "Heart");
  EXPECT_EQ(p.get_int("absent", -4), -4);
  EXPECT_EQ(p.get_float("absent", 2.5f), 2.5f);
  EXPECT_EQ(p.get_string("absent", "none"), "none");
  EXPECT_FALSE(p.has("absent"));
  // A key holds one value of one type.
  EXPECT_EQ(p.get_float("count", 9.5f), 9.5f);
  EXPECT_EQ(p.get_string("ratio", "x"), "x");
  EXPECT_EQ(p.get_int("name", 11), 11);
}

TEST(Preferences, SettingAnotherTypeReplacesAndRemoveForgets) {
  memory_preferences p;
  p.set_int("value", 3);
  p.set_string("value", "three");
  EXPECT_EQ(p.get_int("value", -1), -1);
  EXPECT_EQ(p.get_string("value"), "three");
  p.remove("value");
  EXPECT_FALSE(p.has("value"));
  EXPECT_EQ(p.get_string("value", "gone"), "gone");
  p.remove("never there");
  EXPECT_TRUE(p.values().empty());
}

TEST(Preferences, MissingFileStartsEmptyAndSaveMakesTheFolder) {
  temp_folder dir;
  test::take_log();
  file_preferences p(dir / "config/bellquist");
  EXPECT_TRUE(p.values().empty());
  EXPECT_TRUE(test::take_log().empty());
  p.set_int("taps", 1);
  ASSERT_TRUE(p.save().ok());
  EXPECT_EQ(file_preferences(dir / "config/bellquist").get_int("taps"), 1);
}

TEST(Preferences, SaveReplacesTheFileWholeAndLeavesNothingElse) {
  temp_folder dir;
  file_preferences p(dir.path());
  p.set_string("language", "en");
  ASSERT_TRUE(p.save().ok());
  std::string first = read_text(p.file());
  // A reader that opened the old file keeps reading the old file: it was
  // replaced by a rename, not rewritten in place.
  int reader = ::open(p.file().c_str(), O_RDONLY);
  ASSERT_GE(reader, 0);
  p.set_string("language", "de");
  p.set_int("taps", 12);
  ASSERT_TRUE(p.save().ok());

  // Has room for 16 bytes more than the first text, so that a file that had grown in place would
  // give a longer read and fail the comparison instead of being cut to a matching length.
  std::string old_text(first.size() + 16, '\0');
  ssize_t n = ::pread(reader, old_text.data(), old_text.size(), 0);
  ::close(reader);
  ASSERT_GE(n, 0);
  old_text.resize(static_cast<std::size_t>(n));
  EXPECT_EQ(old_text, first);

  file_preferences again(dir.path());
  EXPECT_EQ(again.get_string("language"), "de");
  EXPECT_EQ(again.get_int("taps"), 12);
  EXPECT_EQ(dir.listing(), std::vector<std::string>{"preferences.json"});
}

TEST(Preferences, ACrashBetweenWriteAndRenameKeepsTheOldValues) {
  temp_folder dir;
  {
    file_preferences p(dir.path());
    p.set_int("taps", 3);
    p.set_string("language", "en");
    ASSERT_TRUE(p.save().ok());
  }
  std::string before = read_text(dir / "preferences.json");
  test::take_log();

  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Half of the new file reaches the disk, then the process dies before the rename.
    file_preferences p(dir.path());
    p.set_int("taps", 99);
    p.remove("language");
    std::string text = encode_preferences(p.values());
    // SIGKILL can't be caught and runs no destructors, so neither staged_file nor the child's copy
    // of dir gets to clean up. The partial file stays on disk, and the folder survives for the
    // parent to inspect.
    staged_file f(p.file());
    f.write(std::string_view(text).substr(0, text.size() / 2));
    ::kill(::getpid(), SIGKILL);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Death by this signal shows that the child reached the end of its block; an ordinary exit would
  // give another status.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  // The child got as far as the temporary file.
  auto names = dir.listing();
  // The listing is sorted and '.' comes before 'p', so the temporary file is names[0] and
  // preferences.json is names[1].
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].rfind(".preferences.json.tmp-", 0), 0u) << names[0];
  EXPECT_FALSE(read_text(dir / names[0]).empty());

  EXPECT_EQ(read_text(dir / "preferences.json"), before);
  file_preferences after(dir.path());
  EXPECT_EQ(after.get_int("taps"), 3);
  EXPECT_EQ(after.get_string("language"), "en");
  EXPECT_TRUE(test::take_log().empty());
  after.set_int("taps", 4);
  ASSERT_TRUE(after.save().ok());
  EXPECT_EQ(file_preferences(dir.path()).get_int("taps"), 4);
}

struct corrupt_case {
  const char* what;
  const char* text;
};

class CorruptPreferences : public testing::TestWithParam<corrupt_case> {};

TEST_P(CorruptPreferences, AreReportedSetAsideAndReplacedByDefaults) {
  temp_folder dir;
  write_text(dir / "preferences.json", GetParam().text);
  test::take_log();

  file_preferences p(dir.path());
  EXPECT_TRUE(p.values().empty());
  EXPECT_EQ(p.get_int("taps", 7), 7);
  auto log = test::take_log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].rfind(p.file().string() + ": ", 0), 0u) << log[0];
  EXPECT_NE(log[0].find("using defaults"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("preferences.json.corrupt"), std::string::npos) << log[0];

  // Nothing is lost: the bad file is kept, byte for byte, beside the new one.
  EXPECT_EQ(read_text(dir / "preferences.json.corrupt"), GetParam().text);
  p.set_int("taps", 2);
  ASSERT_TRUE(p.save().ok());
  EXPECT_EQ(file_preferences(dir.path()).get_int("taps"), 2);
  EXPECT_EQ(read_text(dir / "preferences.json.corrupt"), GetParam().text);
  EXPECT_TRUE(test::take_log().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, CorruptPreferences,
    testing::Values(corrupt_case{"empty", ""}, corrupt_case{"cut off", R"({"int": {"taps": 1)"},
                    corrupt_case{"binary", "\x89PNG\r\n\x1a\n\0\0"},
                    corrupt_case{"not an object", "[1, 2, 3]"},
                    corrupt_case{"unknown section", R"({"bool": {"sound": true}})"},
                    corrupt_case{"section not an object", R"({"int": [1]})"},
                    corrupt_case{"int of another type", R"({"int": {"taps": "3"}})"},
                    corrupt_case{"int with a fraction", R"({"int": {"taps": 1.5}})"},
                    corrupt_case{"int out of range", R"({"int": {"taps": 3000000000}})"},
                    corrupt_case{"float out of range", R"({"float": {"zoom": 1e300}})"},
                    corrupt_case{"float of another type", R"({"float": {"zoom": [1]}})"},
                    corrupt_case{"string of another type", R"({"string": {"language": 5}})"},
                    corrupt_case{"key in two sections",
                                 R"({"int": {"taps": 1}, "string": {"taps": "one"}})"}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "cut off" becomes "cut_off".
      // The descriptions must stay distinct after this change, since gtest needs a different name
      // for each case.
      std::string name = info.param.what;
      for (auto& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(Preferences, AnUnreadableFileIsSetAsideToo) {
  temp_folder dir;
  // A folder in the file's place can't be read as text whatever the permissions, so the test also
  // holds for a root user. A rename moves a folder aside just as it does a file.
  std::filesystem::create_directory(dir / "preferences.json");
  test::take_log();
  file_preferences p(dir.path());
  auto log = test::take_log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("cannot be read"), std::string::npos) << log[0];
  EXPECT_TRUE(std::filesystem::is_directory(dir / "preferences.json.corrupt"));
  p.set_string("language", "fr");
  ASSERT_TRUE(p.save().ok());
  EXPECT_EQ(file_preferences(dir.path()).get_string("language"), "fr");
}

TEST(Preferences, ASecondCorruptFileKeepsTheFirst) {
  temp_folder dir;
  write_text(dir / "preferences.json", "first bad");
  // The temporary is built and destroyed in this one statement; its constructor moves the bad file
  // aside. The second round finds the .corrupt name taken and uses .corrupt.2 instead of
  // overwriting the first.
  file_preferences{dir.path()};
  write_text(dir / "preferences.json", "second bad");
  file_preferences{dir.path()};
  test::take_log();
  EXPECT_EQ(read_text(dir / "preferences.json.corrupt"), "first bad");
  EXPECT_EQ(read_text(dir / "preferences.json.corrupt.2"), "second bad");
}

}  // namespace
}  // namespace bq
