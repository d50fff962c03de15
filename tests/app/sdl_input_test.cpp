/*
 * Feeds hand-made SDL events to sdl_input and checks the input_state it fills at each poll. The
 * helpers build one event apiece, and the fixture's frame() hands over a frame's events before it
 * polls once, one frame time later. The gesture table lists events and the exact touches expected
 * from them frame by frame, and SdlGestures plays each case on a new sdl_input. The tests after it
 * cover deltas, tap counts, the scroll axis, keys, typed text and button slots. They hold
 * references to the one state that frame() refills, so a frame must be checked before the next is
 * polled.
 */
#include "platform/backends/sdl/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/expect_near.h"
#include "tests/support/fixture.h"

namespace bq {
namespace {

// A window of 200 x 400 points drawn at 400 x 800 pixels, as on a high-DPI display.
constexpr int points_w = 200, points_h = 400, pixels_w = 400, pixels_h = 800;
constexpr float side = 400;  // the shorter side in pixels

// Where a mouse at point (x, y) lands on the screen: the centre of the point, y up.
vec2 at_point(int x, int y) {
  // There are two pixels to a point here. Point (50, 100) gives x = 50.5 * 2 = 101 and y = 800 -
  // 100.5 * 2 = 599.
  return {(x + 0.5f) * pixels_w / points_w, pixels_h - (y + 0.5f) * pixels_h / points_h};
}

// The which argument names the mouse. SDL_TOUCH_MOUSEID there marks an event that SDL made up from
// a touch; the default 0 stands for an ordinary mouse.
SDL_Event mouse_button(bool down, uint8_t button, int x, int y, uint32_t which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event press(uint8_t button, int x, int y) { return mouse_button(true, button, x, y); }
// Carries position (0, 0). The gesture cases expect the finger to lift where it last was, so
// taking the position from the button-up event would break them.
SDL_Event release(uint8_t button) { return mouse_button(false, button, 0, 0); }

SDL_Event motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// The whole-number field loses fractions: wheel(0.5f) has y = 0 and only preciseY holds the half
// notch. The case for half a notch therefore needs preciseY to be read.
SDL_Event wheel(float notches, bool flipped = false) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = static_cast<int>(notches);
  e.wheel.preciseY = notches;
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return e;
}

// SDL gives finger positions as shares of the window from 0 to 1, with y down. On the 400 x 800
// drawable (0.25, 0.75) becomes x = 100 and y = (1 - 0.75) * 800 = 200.
SDL_Event finger(uint32_t type, int64_t finger_id, float x, float y, int64_t touch_id = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch_id;
  e.tfinger.fingerId = finger_id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// SDL sends further key-down events while a key is held, marked by repeat.
SDL_Event key_event(bool down, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event text(const char* s) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // Copies at most one byte less than the array holds. The event starts zeroed, so the text stays
  // terminated even when a longer string is cut.
  std::strncpy(e.text.text, s, sizeof e.text.text - 1);
  return e;
}

SDL_Event window_event(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  return e;
}

class SdlInput : public testing::Test {
 protected:
  // The two sizes give the scale from points to pixels, so they are set before an event is
  // handled.
  SdlInput() { in.set_window_size(points_w, points_h, pixels_w, pixels_h); }
  // Hands the events over, then polls the next frame as the engine does.
  const input_state& frame(const std::vector<SDL_Event>& events = {}) {
    for (auto& e : events) in.handle(e);
    // The count goes up before it is used, so the first poll is at one frame time and not at zero.
    // Time moves only through frame(), which makes tap intervals and delta times exact.
    in.poll(state, ++frames * test::frame_time);
    return state;
  }

  sdl_input in;
  // Kept from poll to poll and returned by reference, so an earlier result shows the newest frame
  // once frame() runs again.
  input_state state;
  int frames = 0;
};

struct expected_touch {
  int id;
  touch_phase phase;
  vec2 position;
};
// One poll: the events handed over before it and the touches it must give. An empty event list is
// a frame in which nothing new arrives.
struct frame_case {
  std::vector<SDL_Event> events;
  std::vector<expected_touch> touches;  // in the order the fingers went down
};
struct gesture_case {
  const char* name;
  std::vector<frame_case> frames;
};

// GoogleTest finds this function by its name and prints the case's name with it, in place of the
// raw bytes of the struct.
void PrintTo(const gesture_case& c, std::ostream* os) { *os << c.name; }

class SdlGestures : public SdlInput, public testing::WithParamInterface<gesture_case> {};

TEST_P(SdlGestures, BecomeTouchesFrameByFrame) {
  const auto& frames_of_case = GetParam().frames;
  for (size_t i = 0; i < frames_of_case.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    auto& want = frames_of_case[i].touches;
    auto& got = frame(frames_of_case[i].events).touches;
    // Stops the test on a mismatch, because the loop below indexes got by the size of want.
    // Touches are compared by place in the list, so their order counts as well as their ids.
    ASSERT_EQ(got.size(), want.size());
    for (size_t t = 0; t < want.size(); ++t) {
      SCOPED_TRACE("touch " + std::to_string(t));
      EXPECT_EQ(got[t].finger_id, want[t].id);
      EXPECT_EQ(got[t].phase, want[t].phase);
      test::expect_near(got[t].position, want[t].position);
    }
  }
}

using P = touch_phase;
// The right button's two fingers sit this far left and right of the cursor, pan_spacing apart.
const vec2 half_pan{sdl_input::pan_spacing / 2, 0};
const vec2 cursor = at_point(100, 200);
// The two fingers of a wheel pinch `distance` pixels apart around the cursor.
expected_touch pinch_finger(int id, P phase, float distance) {
  // Finger 0 is the left one and finger 1 the right one, each half the distance from the cursor,
  // which is at pixel (201, 399).
  vec2 half{distance / 2, 0};
  return {id, phase, id == 0 ? cursor - half : cursor + half};
}
// Both distances are shares of the shorter side of the drawable, 400 pixels here.
constexpr float pinch_start = side * sdl_input::pinch_start_share;
constexpr float pinch_notch = side * sdl_input::pinch_notch_share;

// A wheel notch puts the fingers down in one frame, spreads them by a quarter of the notch in each
// of the next four, then lifts them. Forty notches aim at the maximum spread instead, so the first
// move covers a quarter of the way to that limit. When a click or a real finger interrupts a
// gesture, the old touch ends or is cancelled in that frame and the new one begins in the next.
// Ids are reused: finger 0 lifts while 1 stays down, and the next finger becomes 0 but is listed
// after 1.
INSTANTIATE_TEST_SUITE_P(
    Desktop, SdlGestures,
    testing::Values(
        gesture_case{"left click is a finger down then up in place",
                     {{{press(SDL_BUTTON_LEFT, 50, 100)}, {{0, P::began, at_point(50, 100)}}},
                      {{release(SDL_BUTTON_LEFT)}, {{0, P::ended, at_point(50, 100)}}},
                      {{}, {}}}},
        gesture_case{"left drag moves the finger, which stays put between moves",
                     {{{press(SDL_BUTTON_LEFT, 50, 100)}, {{0, P::began, at_point(50, 100)}}},
                      {{motion(60, 90), motion(70, 80)}, {{0, P::moved, at_point(70, 80)}}},
                      {{}, {{0, P::stationary, at_point(70, 80)}}},
                      {{release(SDL_BUTTON_LEFT)}, {{0, P::ended, at_point(70, 80)}}}}},
        gesture_case{"a click within one frame still shows a down frame and an up frame",
                     {{{press(SDL_BUTTON_LEFT, 50, 100), release(SDL_BUTTON_LEFT)},
                       {{0, P::began, at_point(50, 100)}}},
                      {{}, {{0, P::ended, at_point(50, 100)}}},
                      {{}, {}}}},
        gesture_case{"right drag is two fingers moving together around the cursor",
                     {{{press(SDL_BUTTON_RIGHT, 50, 100)},
                       {{0, P::began, at_point(50, 100) - half_pan},
                        {1, P::began, at_point(50, 100) + half_pan}}},
                      {{motion(50, 90)},
                       {{0, P::moved, at_point(50, 90) - half_pan},
                        {1, P::moved, at_point(50, 90) + half_pan}}},
                      {{release(SDL_BUTTON_RIGHT)},
                       {{0, P::ended, at_point(50, 90) - half_pan},
                        {1, P::ended, at_point(50, 90) + half_pan}}}}},
        gesture_case{"the other button is ignored while one drags",
                     {{{press(SDL_BUTTON_LEFT, 50, 100)}, {{0, P::began, at_point(50, 100)}}},
                      {{press(SDL_BUTTON_RIGHT, 50, 100)}, {{0, P::stationary, at_point(50, 100)}}},
                      {{release(SDL_BUTTON_RIGHT), release(SDL_BUTTON_LEFT)},
                       {{0, P::ended, at_point(50, 100)}}}}},
        gesture_case{
            "a wheel notch away spreads two fingers over a few frames, then lifts them",
            {{{motion(100, 200), wheel(1)},
              {pinch_finger(0, P::began, pinch_start), pinch_finger(1, P::began, pinch_start)}},
             {{},
              {pinch_finger(0, P::moved, pinch_start + pinch_notch / 4),
               pinch_finger(1, P::moved, pinch_start + pinch_notch / 4)}},
             {{},
              {pinch_finger(0, P::moved, pinch_start + pinch_notch / 2),
               pinch_finger(1, P::moved, pinch_start + pinch_notch / 2)}},
             {{},
              {pinch_finger(0, P::moved, pinch_start + pinch_notch * 3 / 4),
               pinch_finger(1, P::moved, pinch_start + pinch_notch * 3 / 4)}},
             {{},
              {pinch_finger(0, P::moved, pinch_start + pinch_notch),
               pinch_finger(1, P::moved, pinch_start + pinch_notch)}},
             {{},
              {pinch_finger(0, P::ended, pinch_start + pinch_notch),
               pinch_finger(1, P::ended, pinch_start + pinch_notch)}},
             {{}, {}}}},
        gesture_case{
            "a wheel notch towards the user brings the fingers together",
            {{{motion(100, 200), wheel(-1)},
              {pinch_finger(0, P::began, pinch_start), pinch_finger(1, P::began, pinch_start)}},
             {{},
              {pinch_finger(0, P::moved, pinch_start - pinch_notch / 4),
               pinch_finger(1, P::moved, pinch_start - pinch_notch / 4)}}}},
        gesture_case{
            "the pinch never spreads the fingers past the limit",
            {{{motion(100, 200), wheel(40)},
              {pinch_finger(0, P::began, pinch_start), pinch_finger(1, P::began, pinch_start)}},
             {{},
              {pinch_finger(0, P::moved,
                            pinch_start + (side * sdl_input::pinch_max_share - pinch_start) / 4),
               pinch_finger(1, P::moved,
                            pinch_start +
                                (side * sdl_input::pinch_max_share - pinch_start) / 4)}}}},
        gesture_case{
            "a click ends a wheel pinch and goes down once its fingers lifted",
            {{{motion(100, 200), wheel(1)},
              {pinch_finger(0, P::began, pinch_start), pinch_finger(1, P::began, pinch_start)}},
             {{press(SDL_BUTTON_LEFT, 100, 200)},
              {pinch_finger(0, P::ended, pinch_start), pinch_finger(1, P::ended, pinch_start)}},
             {{}, {{0, P::began, cursor}}}}},
        gesture_case{
            "touch fingers scale by the drawable with y up and reuse free ids",
            {{{finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f)}, {{0, P::began, {100, 200}}}},
             {{finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f)},
              {{0, P::stationary, {100, 200}}, {1, P::began, {200, 400}}}},
             {{finger(SDL_FINGERUP, 7, 0.25f, 0.75f)},
              {{0, P::ended, {100, 200}}, {1, P::stationary, {200, 400}}}},
             {{finger(SDL_FINGERDOWN, 3, 0.75f, 0.25f), finger(SDL_FINGERMOTION, 9, 0.5f, 0.25f)},
              {{1, P::moved, {200, 600}}, {0, P::began, {300, 600}}}}}},
        gesture_case{"SDL's copies of touches as a mouse and of the mouse as touches are dropped",
                     {{{mouse_button(true, SDL_BUTTON_LEFT, 50, 100, SDL_TOUCH_MOUSEID),
                        finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
                       {}}}},
        gesture_case{
            "a finger on the screen cancels the mouse's drag",
            {{{press(SDL_BUTTON_LEFT, 50, 100)}, {{0, P::began, at_point(50, 100)}}},
             {{finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)}, {{0, P::canceled, at_point(50, 100)}}},
             {{release(SDL_BUTTON_LEFT)}, {{0, P::began, {200, 400}}}}}},
        gesture_case{
            "losing focus cancels a drag and the late button-up is ignored",
            {{{press(SDL_BUTTON_LEFT, 50, 100)}, {{0, P::began, at_point(50, 100)}}},
             {{window_event(SDL_WINDOWEVENT_FOCUS_LOST)}, {{0, P::canceled, at_point(50, 100)}}},
             {{release(SDL_BUTTON_LEFT)}, {}}}}),
    [](const testing::TestParamInfo<gesture_case>& info) {
      std::string name = info.param.name;
      // GoogleTest allows only letters, digits and underscores in test names, so spaces and
      // punctuation are replaced: "SDL's copies" becomes "SDL_s_copies". Names must still differ
      // from one another after this.
      std::replace_if(
          name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
      return name;
    });

TEST_F(SdlInput, DragReportsDeltasDeltaTimesAndAPointerThatFollowsTheFinger) {
  auto& down = frame({press(SDL_BUTTON_LEFT, 50, 100)});
  EXPECT_TRUE(down.button_down[0]);
  EXPECT_TRUE(down.pointer_present);
  test::expect_near(down.pointer_position, at_point(50, 100));
  // A frame without movement, so that the delta time checked below spans two frames and not one.
  frame();
  auto& moved = frame({motion(60, 100)});
  ASSERT_EQ(moved.touches.size(), 1u);
  // Ten points to the right are 20 pixels in x and none in y.
  test::expect_near(moved.touches[0].delta_position, at_point(60, 100) - at_point(50, 100));
  // Two frames since the finger went down.
  EXPECT_NEAR(moved.touches[0].delta_time, 2 * test::frame_time, 1e-6);
  test::expect_near(moved.pointer_position, at_point(60, 100));
  EXPECT_TRUE(moved.button_held[0]);
  auto& up = frame({release(SDL_BUTTON_LEFT)});
  EXPECT_TRUE(up.button_up[0]);
  // Once the frame of the release is over there is no finger left, and so no pointer.
  EXPECT_FALSE(frame().pointer_present);
}

TEST_F(SdlInput, QuickClicksInPlaceCountUpAsTaps) {
  frame({press(SDL_BUTTON_LEFT, 50, 100)});
  frame({release(SDL_BUTTON_LEFT)});
  frame();
  // Two points across and one down from the first click, or 4 and 2 pixels, still counts as the
  // same place.
  auto& second = frame({press(SDL_BUTTON_LEFT, 52, 101)});
  ASSERT_EQ(second.touches.size(), 1u);
  EXPECT_EQ(second.touches[0].tap_count, 2);
  frame({release(SDL_BUTTON_LEFT)});
  // Long after the last tap, a click starts counting again.
  for (int i = 0; i < 60; ++i) frame();
  auto& late = frame({press(SDL_BUTTON_LEFT, 50, 100)});
  ASSERT_EQ(late.touches.size(), 1u);
  EXPECT_EQ(late.touches[0].tap_count, 1);
}

// The axis holds the notches of a single frame and falls back to 0 in the next, even while the
// pinch from the same notch is still running. A flipped wheel reverses the sign, so one notch on
// it reads as minus one.
TEST_F(SdlInput, WheelNotchesFeedTheScrollAxisForOneFrame) {
  struct wheel_case {
    SDL_Event event;
    float axis;
  };
  const wheel_case cases[] = {
      {wheel(1), sdl_input::axis_per_notch},
      {wheel(-2), -2 * sdl_input::axis_per_notch},
      {wheel(1, true), -sdl_input::axis_per_notch},
      {wheel(0.5f), 0.5f * sdl_input::axis_per_notch},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.axis);
    EXPECT_FLOAT_EQ(frame({c.event}).axis("Mouse ScrollWheel"), c.axis);
    EXPECT_EQ(frame().scroll_wheel, 0);
    // Lets the pinch that the notch began run out and lift its fingers, so that the next case
    // starts with none down.
    for (int i = 0; i < sdl_input::pinch_frames + 2; ++i) frame();
  }
}

// With a finger already down the wheel must not start a pinch: the drag stays the only touch and
// does not move, while the scroll axis still gets the notch.
TEST_F(SdlInput, TheWheelDuringADragOnlyScrolls) {
  frame({press(SDL_BUTTON_LEFT, 50, 100)});
  auto& f = frame({wheel(1)});
  EXPECT_FLOAT_EQ(f.scroll_wheel, sdl_input::axis_per_notch);
  ASSERT_EQ(f.touches.size(), 1u);
  EXPECT_EQ(f.touches[0].phase, touch_phase::stationary);
}

TEST_F(SdlInput, KeysGoDownOnceAndStayHeldUntilReleased) {
  auto& down = frame({key_event(true, SDLK_ESCAPE)});
  EXPECT_TRUE(down.key_down(key::escape));
  EXPECT_TRUE(down.key_held(key::escape));
  // Auto-repeat is not a new press.
  auto& held = frame({key_event(true, SDLK_ESCAPE, true)});
  // The key was already down, so the repeat leaves it held without a second press.
  EXPECT_FALSE(held.key_down(key::escape));
  EXPECT_TRUE(held.key_held(key::escape));
  EXPECT_FALSE(frame({key_event(false, SDLK_ESCAPE)}).key_held(key::escape));

  // Down and up between two frames: down and held in that frame, gone in the next.
  auto& quick = frame({key_event(true, SDLK_AC_BACK), key_event(false, SDLK_AC_BACK)});
  EXPECT_TRUE(quick.key_down(key::escape));
  EXPECT_TRUE(quick.key_held(key::escape));
  EXPECT_FALSE(frame().key_held(key::escape));

  // Left control also counts as the "Fire1" button. F5 adds nothing to keys_down, which must hold
  // the one key exactly.
  auto& ctrl = frame({key_event(true, SDLK_LCTRL), key_event(true, SDLK_F5)});
  EXPECT_TRUE(ctrl.button_pressed("Fire1"));
  EXPECT_EQ(ctrl.keys_down, std::vector<key>{key::left_control});
}

TEST_F(SdlInput, TypedTextArrivesInOrderWithBackspaceAsDeletions) {
  // The accented letter is two bytes in UTF-8 and arrives unsplit. The first backspace and its
  // repeat each add a \b between the typed pieces, since a held key goes on deleting, but
  // keys_down lists the key once.
  auto& f = frame({text("h\xc3\xa9"), key_event(true, SDLK_BACKSPACE),
                   key_event(true, SDLK_BACKSPACE, true), text("!")});
  EXPECT_EQ(f.text_typed, "h\xc3\xa9\b\b!");
  EXPECT_EQ(f.keys_down, std::vector<key>{key::backspace});
  EXPECT_EQ(frame().text_typed, "");
}

// Slot 1 is the right button and slot 2 the middle one; slot 0 is the left, as the drag test
// shows.
TEST_F(SdlInput, RightAndMiddleButtonsFillTheirSlots) {
  auto& down = frame({press(SDL_BUTTON_RIGHT, 10, 10), press(SDL_BUTTON_MIDDLE, 10, 10)});
  EXPECT_TRUE(down.button_down[1] && down.button_held[1]);
  EXPECT_TRUE(down.button_down[2] && down.button_held[2]);
  auto& held = frame({mouse_button(false, SDL_BUTTON_MIDDLE, 10, 10)});
  EXPECT_TRUE(!held.button_down[1] && held.button_held[1]);
  // Letting go of the middle button touches its own slot only, and the right one stays held.
  EXPECT_TRUE(held.button_up[2] && !held.button_held[2]);
  // Focus lost lets go of what was held.
  auto& lost = frame({window_event(SDL_WINDOWEVENT_FOCUS_LOST)});
  // No button-up event came for the right button; losing focus alone must report it as released.
  EXPECT_TRUE(lost.button_up[1] && !lost.button_held[1]);
}

}  // namespace
}  // namespace bq
