/*
 * Turns one frame of touch or mouse input into presses, drags, clicks and typing for one scene.
 * The input becomes samples, and each sample drives press, move or release on a pointer kept in
 * pointers_ from its press until its release. A press records the control and the drag target
 * found by walking up from the topmost graphic hit; move and release then act on those records
 * instead of searching afresh for a target. Drag hooks go out through notify, which exposes the
 * event as current_ while they run. Typing is routed last, so a field focused by a press receives
 * text typed in the same frame.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/input/input_state.h"
#include "platform/render/screen.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/drag_target.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"

namespace bq {

namespace {

// The nearest active and enabled control at or above o.
selectable* control_above(scene_object* o) {
  // A disabled control is skipped in favour of one further up, but a control that is merely not
  // interactable is still returned, so it shields its ancestors from the press. A null start
  // returns null, which is how a press on empty space is handled.
  for (; o; o = o->parent())
    for (auto& c : o->components())
      if (auto* s = dynamic_cast<selectable*>(c.get()); s && s->is_active_and_enabled()) return s;
  return nullptr;
}

// The nearest active and enabled drag target at or above o, as its component.
component* drag_owner_above(scene_object* o) {
  for (; o; o = o->parent())
    for (auto& c : o->components())
      if (dynamic_cast<drag_target*>(c.get()) && c->is_active_and_enabled()) return c.get();
  return nullptr;
}

// Callers use the result unchecked: they pass only components that drag_owner_above found by this
// same cast.
drag_target* as_drag_target(component* c) { return dynamic_cast<drag_target*>(c); }

// Alpha plays no part: a fully transparent graphic still blocks.
bool takes_ray(const graphic& g, vec2 screen) {
  return g.raycast_target && g.contains_screen_point(screen) &&
         groups_at(g.object()).blocks_raycasts;
}

}  // namespace

ui_system::ui_system(bq::scene& s) : scene_(&s), order_(s) {}

std::vector<graphic*> ui_system::raycast_all(vec2 screen) const {
  std::vector<graphic*> hits;
  auto drawn = order_.graphics();
  // The list runs from bottom to top, so walking it backwards gives the topmost graphic first.
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
    if (takes_ray(**it, screen)) hits.push_back(*it);
  return hits;
}

graphic* ui_system::raycast(vec2 screen) const {
  auto drawn = order_.graphics();
  auto it =
      std::find_if(drawn.rbegin(), drawn.rend(), [&](graphic* g) { return takes_ray(*g, screen); });
  return it == drawn.rend() ? nullptr : *it;
}

bool ui_system::is_point_over_ui(vec2 screen) const { return raycast(screen) != nullptr; }

bool ui_system::is_finger_over_ui(int finger_id) const {
  const input_state* in = scene_->context.input;
  if (!in) return false;
  if (const touch* t = in->find_touch(finger_id)) return is_point_over_ui(t->position);
  return in->pointer_present && is_point_over_ui(in->pointer_position);
}

bool ui_system::is_pointer_over_ui() const {
  const input_state* in = scene_->context.input;
  return in && in->pointer_present && is_point_over_ui(in->pointer_position);
}

void ui_system::fit_canvases(const screen_info& screen) {
  for (auto* c : order_.all_canvases()) c->fit(screen);
}

input_field* ui_system::focused_field() const {
  for (auto* f : scene_->components_of<input_field>())
    if (f->is_focused() && f->is_interactable()) return f;
  return nullptr;
}

std::vector<ui_system::sample> ui_system::samples(const input_state& in) const {
  std::vector<sample> out;
  for (auto& t : in.touches) out.push_back({t.finger_id, t.position, t.phase});
  if (!out.empty()) return out;
  // The mouse stands in only while no finger is on the screen.
  vec2 at = in.pointer_position;
  // A button pressed and let go within one frame yields began and then ended, so a quick click is
  // not lost. The order of these tests matters for that.
  if (in.button_down[0]) out.push_back({mouse_pointer_id, at, touch_phase::began});
  if (in.button_held[0] && !in.button_down[0])
    out.push_back({mouse_pointer_id, at, touch_phase::moved});
  if (in.button_up[0]) out.push_back({mouse_pointer_id, at, touch_phase::ended});
  return out;
}

ui_system::tracked_pointer* ui_system::find(int id) {
  for (auto& p : pointers_)
    if (p.event.pointer_id == id) return &p;
  return nullptr;
}

void ui_system::notify(hook h, component& target, const pointer_event& e) {
  current_ = &e;
  scene_->dispatch(h, target.object());
  current_ = nullptr;
}

void ui_system::press(int id, vec2 position) {
  // An id pressed again while still tracked cancels its earlier press first, which keeps ids
  // unique in pointers_.
  if (find(id)) release(id, true);
  tracked_pointer p;
  p.event = {id, position, {}, position};
  graphic* hit = raycast(position);
  scene_object* at = hit ? &hit->object() : nullptr;

  selectable* control = control_above(at);
  if (control && control->is_interactable()) p.pressed = control;
  // The cast gives null for no control, another kind of control or a field that is not
  // interactable; all of these end the current edit.
  auto* field = dynamic_cast<input_field*>(p.pressed.get());
  if (field) {
    field->activate();
  } else {
    for (auto* f : scene_->components_of<input_field>()) f->deactivate();
  }

  if (component* owner = drag_owner_above(at)) {
    drag_target* d = as_drag_target(owner);
    if (d->can_drag()) {
      p.dragged = owner;
      d->press_for_drag(p.event);
      if (d->drags_at_once()) {
        p.dragging = true;
        d->begin_drag(p.event);
        notify(hook::begin_drag, *owner, p.event);
      }
    }
  }
  pointers_.push_back(std::move(p));
}

void ui_system::move(tracked_pointer& p, vec2 position) {
  // The delta is the step since the last sample, while the threshold measures from the press. With
  // a threshold of 10, a press at x 100 moved to 106 does nothing; moved on to 112 it is 12 away,
  // so the drag begins with a delta of 6.
  p.event.delta = position - p.event.position;
  p.event.position = position;
  component* owner = p.dragged.get();
  if (!owner) return;
  drag_target* d = as_drag_target(owner);
  if (!p.dragging) {
    if (distance(position, p.event.press_position) < drag_threshold || !d->can_drag()) return;
    p.dragging = true;
    // A drag taken by something other than the pressed control cancels its click.
    if (p.pressed.get() != owner) p.pressed = nullptr;
    d->begin_drag(p.event);
    notify(hook::begin_drag, *owner, p.event);
  }
  // A target that stopped taking drags (deactivated, no longer interactable) is
  // left where it is; it still hears the end.
  if (p.event.delta != vec2{} && d->can_drag()) {
    d->drag(p.event);
    notify(hook::drag, *owner, p.event);
  }
}

void ui_system::release(int id, bool canceled) {
  auto it = std::find_if(pointers_.begin(), pointers_.end(),
                         [id](auto& p) { return p.event.pointer_id == id; });
  if (it == pointers_.end()) return;
  // Taken out of the list before any hook or click runs, so that code finds the pointer no longer
  // tracked, and the event handed to it lives in this local copy.
  tracked_pointer p = std::move(*it);
  pointers_.erase(it);
  p.event.delta = {};
  if (component* owner = p.dragged.get(); owner && p.dragging) {
    as_drag_target(owner)->end_drag(p.event);
    notify(hook::end_drag, *owner, p.event);
  }
  if (canceled) return;
  auto* b = dynamic_cast<button*>(p.pressed.get());
  graphic* hit = raycast(p.event.position);
  // The test for b comes first because a release over empty space also gives null, and two nulls
  // would compare equal.
  if (b && control_above(hit ? &hit->object() : nullptr) == b) b->click();
}

void ui_system::route_typing(const input_state& in) {
  bool enter = in.key_down(key::enter);
  if (in.text_typed.empty() && !enter) return;
  input_field* f = focused_field();
  if (!f) return;
  f->type(in.text_typed);
  // Enter follows the frame's text, so "ab" typed together with enter arrives as "ab" and then a
  // line feed.
  if (enter) f->type("\n");
}

void ui_system::process_events(const screen_info& screen, const input_state& in) {
  fit_canvases(screen);
  auto now = samples(in);
  // A pointer the input no longer lists went away without ending.
  std::vector<int> gone;
  for (auto& p : pointers_) {
    int id = p.event.pointer_id;
    if (std::none_of(now.begin(), now.end(), [id](auto& s) { return s.id == id; }))
      gone.push_back(id);
  }
  // Released in a second pass because release erases from pointers_, which the loop above is
  // walking. A tracked mouse press also ends here, without a click, once a finger touches the
  // screen.
  for (int id : gone) release(id, true);

  for (auto& s : now) {
    switch (s.phase) {
      case touch_phase::began:
        press(s.id, s.position);
        break;
      case touch_phase::moved:
      case touch_phase::stationary:
        if (auto* p = find(s.id)) move(*p, s.position);
        break;
      case touch_phase::ended:
      case touch_phase::canceled:
        // The final position is applied before the release, so the last step can still start or
        // continue a drag, and the click test looks where the pointer ended.
        if (auto* p = find(s.id)) move(*p, s.position);
        release(s.id, s.phase == touch_phase::canceled);
        break;
    }
  }
  route_typing(in);
}

}  // namespace bq
