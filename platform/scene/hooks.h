// The hooks a component class may define, and how adding a component finds them.
#pragma once

#include <cstddef>

namespace bq {

// Turns the hook functions a component class defines into a table of plain function pointers,
// chosen at compile time from the class type. scene_object::add_component builds the table with
// hooks_of, and scene::enroll appends the component to one list for each non-null entry. The enum
// values index both the table and those lists, so the scene calls hooks without knowing the class.
class component;

enum class hook : std::size_t {
  start,
  update,
  late_update,
  pointer_down,
  pointer_drag,
  pointer_over,
  pointer_exit,
  gui,
  post_render,
  application_quit,
  // Sent by the UI event system to the object of the scroll view or slider a drag moves.
  begin_drag,
  drag,
  end_drag,
  count_
};
// Sizes the tables and lists from count_, so count_ must stay last and the values before it must
// run from 0 without gaps.
inline constexpr std::size_t hook_count = static_cast<std::size_t>(hook::count_);

using hook_fn = void (*)(component&);

// One function per hook the class defines, nullptr for the rest.
struct hook_table {
  hook_fn fn[hook_count] = {};
};

// Each test asks whether T can be called this way, without arguments, from here: an inherited
// public hook counts, while a private one or one that needs arguments is left out with no error.
// The lambdas capture nothing, so they convert to hook_fn, and their cast holds only for a
// component that really is a T.
template <class T>
hook_table hooks_of() {
  hook_table t;
  auto set = [&](hook h, hook_fn f) { t.fn[static_cast<std::size_t>(h)] = f; };
  if constexpr (requires(T & c) { c.start(); })
    set(hook::start, [](component& c) { static_cast<T&>(c).start(); });
  if constexpr (requires(T & c) { c.update(); })
    set(hook::update, [](component& c) { static_cast<T&>(c).update(); });
  if constexpr (requires(T & c) { c.late_update(); })
    set(hook::late_update, [](component& c) { static_cast<T&>(c).late_update(); });
  if constexpr (requires(T & c) { c.on_pointer_down(); })
    set(hook::pointer_down, [](component& c) { static_cast<T&>(c).on_pointer_down(); });
  if constexpr (requires(T & c) { c.on_pointer_drag(); })
    set(hook::pointer_drag, [](component& c) { static_cast<T&>(c).on_pointer_drag(); });
  if constexpr (requires(T & c) { c.on_pointer_over(); })
    set(hook::pointer_over, [](component& c) { static_cast<T&>(c).on_pointer_over(); });
  if constexpr (requires(T & c) { c.on_pointer_exit(); })
    set(hook::pointer_exit, [](component& c) { static_cast<T&>(c).on_pointer_exit(); });
  if constexpr (requires(T & c) { c.on_gui(); })
    set(hook::gui, [](component& c) { static_cast<T&>(c).on_gui(); });
  if constexpr (requires(T & c) { c.on_post_render(); })
    set(hook::post_render, [](component& c) { static_cast<T&>(c).on_post_render(); });
  if constexpr (requires(T & c) { c.on_application_quit(); })
    set(hook::application_quit, [](component& c) { static_cast<T&>(c).on_application_quit(); });
  if constexpr (requires(T & c) { c.on_begin_drag(); })
    set(hook::begin_drag, [](component& c) { static_cast<T&>(c).on_begin_drag(); });
  if constexpr (requires(T & c) { c.on_drag(); })
    set(hook::drag, [](component& c) { static_cast<T&>(c).on_drag(); });
  if constexpr (requires(T & c) { c.on_end_drag(); })
    set(hook::end_drag, [](component& c) { static_cast<T&>(c).on_end_drag(); });
  return t;
}

}  // namespace bq
