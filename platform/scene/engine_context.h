// What a component may reach of the engine that runs its scene. Pointers stay
// null where a test builds a bare scene without that service.
#pragma once

namespace bq {

class frame_clock;
class immediate_draw;
struct input_state;
class physics_world;
struct screen_info;
class ui_event_system;
struct services;

struct engine_context {
  frame_clock* clock = nullptr;
  input_state* input = nullptr;
  physics_world* physics = nullptr;
  screen_info* screen = nullptr;
  ui_event_system* ui = nullptr;
  bq::services* services = nullptr;
  immediate_draw* immediate = nullptr;  // for post-render hooks
};

}  // namespace bq
