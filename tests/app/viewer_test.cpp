#include "app/viewer.h"

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/component_catalogue.h"
#include "demo/tap_counter.h"
#include "platform/content/reflection.h"

// SDL's input-method support talks to D-Bus; without a session bus, libdbus
// loses a read buffer while it gives up. And where there is no sound device,
// SDL keeps a few small blocks from the speech worker's failed attempt to open
// one (allocated inside SDL only). Both are the libraries', not ours.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libSDL2-2.0.so\n";
}

namespace bq {
namespace {

namespace fs = std::filesystem;

// An X server of the test's own on whichever display number is free, so the
// test never depends on a display being there.
class xvfb_server {
 public:
  xvfb_server() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      int quiet = ::open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // The server writes its display number once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (poll(&p, 1, 20000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~xvfb_server() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

class quit_probe : public component {
  BQ_COMPONENT(quit_probe)
 public:
  bool* told = nullptr;
  void on_application_quit() { *told = true; }
};

options viewer_options(std::vector<std::string> args) {
  args.insert(args.end(), {"--content", (fs::path(BQ_SOURCE_DIR) / "content").string()});
  std::string error;
  auto o = parse_options(args, error);
  EXPECT_TRUE(o) << error;
  return o.value_or(options{});
}

SDL_Event mouse_button(uint32_t type, const sdl_window_context& w, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = w.window_id();
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

class Viewer : public testing::Test {
 protected:
  static void SetUpTestSuite() { server = new xvfb_server; }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override {
    ASSERT_FALSE(server->display().empty()) << "Xvfb did not start; scripts/setup.sh installs it";
    setenv("DISPLAY", server->display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    // The desktop services keep preferences and files in the user's folders;
    // one folder per process, since CTest runs the viewer tests side by side.
    home = fs::path(testing::TempDir()) / ("viewer_home_" + std::to_string(getpid()));
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    register_all_components(classes);
  }
  void TearDown() override { fs::remove_all(home); }

  // The small demo scene unless the arguments name another.
  std::unique_ptr<viewer> open(std::vector<std::string> args = {"--width", "108", "--height", "234",
                                                                "--scene", "demo"}) {
    status = -1;
    return viewer::open(viewer_options(std::move(args)), classes, err, status);
  }

  static xvfb_server* server;
  fs::path home;
  class_registry classes;
  std::ostringstream err;
  int status = -1;
};
xvfb_server* Viewer::server = nullptr;

TEST_F(Viewer, ShowsTheSceneAtTheDrawableSizeAndTakesAClick) {
  auto v = open();
  ASSERT_TRUE(v) << err.str();
  EXPECT_EQ(status, 0);
  auto size = v->window().size();
  EXPECT_EQ(v->engine().screen.width, size.drawable_width);
  EXPECT_EQ(v->engine().screen.height, size.drawable_height);
  EXPECT_NE(v->engine().renderer().name().find("SDL"), std::string::npos);

  for (int i = 0; i < 3; ++i) ASSERT_TRUE(v->frame());
  EXPECT_EQ(v->engine().clock.frame_count(), 3);

  // A click in the middle of the window, through SDL's own queue, lands on the heart.
  SDL_Event down = mouse_button(SDL_MOUSEBUTTONDOWN, v->window(), size.width / 2, size.height / 2);
  SDL_Event up = mouse_button(SDL_MOUSEBUTTONUP, v->window(), size.width / 2, size.height / 2);
  ASSERT_EQ(SDL_PushEvent(&down), 1);
  ASSERT_TRUE(v->frame());
  ASSERT_EQ(SDL_PushEvent(&up), 1);
  ASSERT_TRUE(v->frame());
  auto* heart = v->engine().scene().find("Heart");
  ASSERT_NE(heart, nullptr);
  EXPECT_EQ(heart->get_component<tap_counter>()->taps, 1);
  EXPECT_EQ(v->engine().scene().find("Skull")->get_component<tap_counter>()->taps, 0);
}

TEST_F(Viewer, OpensTheModelSceneWhenNoSceneIsNamed) {
  auto v = open({"--width", "108", "--height", "234"});
  ASSERT_TRUE(v) << err.str();
  EXPECT_EQ(status, 0);
  ASSERT_TRUE(v->frame());
  auto* game = v->engine().scene().find("Game");
  ASSERT_NE(game, nullptr);
  EXPECT_NE(game->get_component("kmain"), nullptr);
  EXPECT_NE(v->engine().scene().find("Stomach"), nullptr);
}

TEST_F(Viewer, WithoutSoundSaysSoOnceAtStartAndSpeechStillRuns) {
  // An audio driver SDL does not have stands for a machine without sound.
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  auto v = open();
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_TRUE(v) << err.str();
  std::string said = err.str();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(said.rfind("speech: ", 0), 0u) << said;
  EXPECT_NE(said.find("; speech is synthesized and discarded\n"), std::string::npos) << said;
  // Speech goes on into nothing, and says nothing more about the device.
  auto& speech = *v->engine().services.speech;
  speech.initialize("en-US");
  speech.speak("Heart");
  for (int i = 0; i < 500 && speech.status() == speech_status::starting; ++i) SDL_Delay(10);
  EXPECT_EQ(speech.status(), speech_status::ready);
  EXPECT_EQ(err.str(), said);
}

TEST_F(Viewer, ClosingTheWindowEndsTheLoopAndTellsTheScene) {
  struct close_case {
    const char* name;
    SDL_Event (*event)(const sdl_window_context&);
  };
  const close_case cases[] = {
      {"quit event",
       [](const sdl_window_context&) {
         SDL_Event e{};
         e.type = SDL_QUIT;
         return e;
       }},
      {"window close",
       [](const sdl_window_context& w) {
         SDL_Event e{};
         e.type = SDL_WINDOWEVENT;
         e.window.event = SDL_WINDOWEVENT_CLOSE;
         e.window.windowID = w.window_id();
         return e;
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto v = open();
    ASSERT_TRUE(v) << err.str();
    bool told = false;
    v->engine().scene().create("Probe").add_component<quit_probe>()->told = &told;
    ASSERT_TRUE(v->frame());
    ASSERT_TRUE(v->frame());
    SDL_Event e = c.event(v->window());
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    v->run();
    EXPECT_TRUE(told);
    EXPECT_TRUE(v->engine().quit_requested());
    // Nothing ran after the close.
    EXPECT_EQ(v->engine().clock.frame_count(), 2);
  }
}

TEST_F(Viewer, FollowsTheWindowWhenItIsResized) {
  auto v = open();
  ASSERT_TRUE(v) << err.str();
  ASSERT_TRUE(v->frame());
  int before = v->engine().screen.width;
  SDL_Window* w = SDL_GetWindowFromID(v->window().window_id());
  ASSERT_NE(w, nullptr);
  SDL_SetWindowSize(w, 200, 150);
  // The new size arrives from the X server as an event a little later.
  for (int i = 0; i < 200 && v->engine().screen.width == before; ++i) {
    SDL_Delay(5);
    ASSERT_TRUE(v->frame());
  }
  ASSERT_TRUE(v->frame());
  auto size = v->window().size();
  EXPECT_EQ(size.width, 200);
  EXPECT_EQ(size.height, 150);
  EXPECT_EQ(v->engine().screen.width, size.drawable_width);
  EXPECT_EQ(v->engine().screen.height, size.drawable_height);
}

TEST_F(Viewer, ASceneThatDoesNotLoadExitsTwo) {
  auto v = open({"--scene", "no_such_scene"});
  EXPECT_FALSE(v);
  EXPECT_EQ(status, 2);
  EXPECT_NE(err.str().find("no_such_scene.json: no such scene file"), std::string::npos)
      << err.str();
}

TEST(ViewerWithoutDisplay, SaysSoInOneLineAndPointsAtTheRunner) {
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(v);
  class_registry classes;
  register_all_components(classes);
  std::ostringstream err;
  int status = -1;
  EXPECT_FALSE(viewer::open(viewer_options({}), classes, err, status));
  EXPECT_EQ(status, 1);
  std::string said = err.str();
  EXPECT_NE(said.find("no display"), std::string::npos) << said;
  EXPECT_NE(said.find("--headless"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

}  // namespace
}  // namespace bq
