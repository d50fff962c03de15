#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/backends/desktop/xdg_url_opener.h"
#include "platform/services/store_page_opener.h"
#include "tests/services/temp_folder.h"
#include "tests/support/fixture.h"

namespace bq {
namespace {

using lines = std::vector<std::string>;

// The scheme and host may be in capitals, and a port, a query or a fragment is allowed.
const char* const web_urls[] = {
    "https://example.com",
    "http://example.com/atlas?part=heart&lang=en#top",
    "HTTPS://Example.COM/Skull",
    "http://127.0.0.1:8080/",
};

// Refused are links without a host, other schemes, a single slash, and spaces, line breaks or zero
// bytes wherever they stand. The last link is 20 characters long, so the length 21 keeps its zero
// byte.
const std::string other_urls[] = {
    "",
    "https://",
    "https:///no-host",
    "http://?q",
    "ftp://example.com/file",
    "file:///etc/passwd",
    "javascript:alert(1)",
    "mailto:someone@example.com",
    "market://details?id=com.example.app",
    "httpx://example.com",
    "http:/example.com",
    " https://example.com",
    "https://example.com/a b",
    "https://example.com/\nsecond line",
    std::string("https://example.com/\0", 21),
};

TEST(UrlOpener, OpensWebLinks) {
  recording_url_opener urls;
  test::take_log();
  for (auto* url : web_urls) EXPECT_TRUE(urls.open(url)) << url;
  // Links are passed on in order and exactly as given, capitals included.
  EXPECT_EQ(urls.opened(), lines(std::begin(web_urls), std::end(web_urls)));
  EXPECT_TRUE(test::take_log().empty());
}

TEST(UrlOpener, RefusesAndReportsEverythingElse) {
  recording_url_opener urls;
  test::take_log();
  for (auto& url : other_urls) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(urls.open(url));
    auto log = test::take_log();
    ASSERT_EQ(log.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests how the line
    // begins.
    EXPECT_EQ(log[0].rfind("refused to open \"", 0), 0u) << log[0];
    // One of the links holds a line break, which must not spread the report over two lines.
    EXPECT_EQ(log[0].find('\n'), std::string::npos) << "one line";
  }
  EXPECT_TRUE(urls.opened().empty());
}

// Stands in for starting programs: keeps each command and answers a set result.
struct launch_recorder {
  std::vector<std::vector<std::string>> commands;
  std::string result;
  // The returned function points back to this recorder, so the recorder must outlive the opener
  // that uses it. The result is read at each launch.
  process_launcher launcher() {
    return [this](const std::vector<std::string>& argv) {
      commands.push_back(argv);
      return result;
    };
  }
};

TEST(XdgUrlOpener, RunsXdgOpenWithTheLinkAsItsOnlyArgument) {
  launch_recorder launches;
  xdg_url_opener urls(launches.launcher());
  // Full of characters that a shell would act on; the link must still arrive as one argument,
  // unchanged.
  const std::string tricky = "https://example.com/a;b&c=$(d)'e'";
  EXPECT_TRUE(urls.open(tricky));
  EXPECT_FALSE(urls.open("file:///etc/passwd"));
  // One command for two calls: the file link is turned away before the launcher is reached.
  EXPECT_EQ(launches.commands, (std::vector<lines>{{"xdg-open", tricky}}));
  EXPECT_EQ(xdg_url_opener::command_for("https://a.b"), (lines{"xdg-open", "https://a.b"}));
}

TEST(XdgUrlOpener, ReportsABrowserThatCannotStart) {
  launch_recorder launches;
  launches.result = "cannot start xdg-open: No such file or directory";
  xdg_url_opener urls(launches.launcher());
  test::take_log();
  EXPECT_FALSE(urls.open("https://example.com"));
  // The launcher's reason is put behind the link, so the log names both what failed and why.
  EXPECT_EQ(test::take_log(),
            (lines{"cannot open https://example.com: cannot start xdg-open: No such file or "
                   "directory"}));
}

TEST(SpawnDetached, PassesArgumentsToTheProgramUntouched) {
  test::temp_folder dir;
  // A shell would expand or split this name.
  auto target = dir / "made by spawn; $(echo no) 'quoted' *";
  ASSERT_EQ(spawn_detached({"touch", target.string()}), "");
  // The program runs on its own; give it a while to finish.
  for (int i = 0; i < 2000 && !std::filesystem::exists(target); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Exactly one file with the full name shows that the argument was neither split nor expanded.
  EXPECT_EQ(dir.listing(), lines{target.filename().string()});
}

TEST(SpawnDetached, SaysWhyAProgramCannotStart) {
  EXPECT_EQ(spawn_detached({"bq-no-such-program"}),
            "cannot start bq-no-such-program: No such file or directory");
  // An empty command gets its own message, since there is no program name to report.
  EXPECT_EQ(spawn_detached({}), "no program to start");
}

TEST(StorePage, TakesOnlyReverseDomainIdentifiers) {
  // An identifier needs at least two parts joined by dots. Each part begins with a letter and goes
  // on with letters, digits or underscores.
  const char* good[] = {"com.example.viewer", "org.bellquist.Anatomy_3D", "a.b", "A1.b_2.c3"};
  // These break one rule or another: too few parts, an empty part, a part starting with a digit or
  // underscore, or a character outside the set. The length 13 keeps the zero byte and the x after
  // it.
  const std::string bad[] = {"",
                             "com",
                             "com.",
                             ".com.example",
                             "com..example",
                             "com.1example",
                             "com._example",
                             "com.exa-mple",
                             "com.example viewer",
                             "com.example/evil",
                             "com.example&x=1",
                             "https://example.com",
                             std::string("com.example\0x", 13)};
  recording_store_page_opener store;
  test::take_log();
  for (auto* id : good) EXPECT_TRUE(store.open_store_page(id)) << id;
  for (auto& id : bad) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(store.open_store_page(id));
    auto log = test::take_log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("refused to open the store page of ", 0), 0u) << log[0];
  }
  EXPECT_EQ(store.opened(), lines(std::begin(good), std::end(good)));
}

TEST(StorePage, OpensAsAWebPageUnderTheBaseUrl) {
  recording_url_opener urls;
  web_store_page_opener store(urls);
  EXPECT_TRUE(store.open_store_page("com.example.viewer"));
  // The identifier is simply added to the end of the base, so the base must bring its own closing
  // slash or "id=".
  store.base_url = "https://store.example.org/app/";
  EXPECT_TRUE(store.open_store_page("com.example.viewer"));
  // A bad identifier stops before a link is built, so the record below holds two entries for three
  // calls.
  EXPECT_FALSE(store.open_store_page("not an id"));
  EXPECT_EQ(urls.opened(),
            (lines{"https://play.google.com/store/apps/details?id=com.example.viewer",
                   "https://store.example.org/app/com.example.viewer"}));
  // A base that is no web address is refused by the link check like any other link.
  store.base_url = "market://details?id=";
  test::take_log();
  // The identifier is fine this time, so it is the finished link that fails: one report, and the
  // record stays at two.
  EXPECT_FALSE(store.open_store_page("com.example.viewer"));
  EXPECT_EQ(test::take_log().size(), 1u);
  EXPECT_EQ(urls.opened().size(), 2u);
}

}  // namespace
}  // namespace bq
