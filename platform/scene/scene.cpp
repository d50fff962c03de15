/*
 * Owns the objects of a scene, keeps them in order, calls their hooks, resumes their routines and
 * delays freeing. A new component goes on its hook lists and into pending_start_, and run_starts
 * must mark it started before other hooks reach it. Destroying or stopping only sets flags that
 * later passes skip; memory goes in end_frame, or at the end of resume_due for routines, so code
 * still running keeps its storage. Order numbers are recomputed on demand, and a hook list is
 * sorted again once it or the numbering has changed.
 */
#include "platform/scene/scene.h"

#include <algorithm>

namespace bq {

struct scene::running {
  ref<component> owner;
  // Compared by address only, so it still identifies the owner after the weak reference reads
  // empty.
  const component* owner_raw;
  std::string name;
  routine::handle h;
  int64_t eligible_frame = 0;
  double resume_at = 0;
  bool done = false;
};

scene::scene(std::string n) : name(std::move(n)) {}

scene::~scene() {
  // A running entry does not free its handle by itself, so the coroutine frames are destroyed
  // here, while the components their locals may point at still exist.
  for (auto& r : routines_)
    if (r->h) r->h.destroy();
  routines_.clear();
  // Children are freed with the storage; mark everything dead first so refs read empty.
  for (auto& o : storage_) {
    o->life_.end();
    for (auto& c : o->components_) c->life_.end();
  }
}

scene_object& scene::create(std::string n, scene_object* parent) {
  storage_.push_back(std::make_unique<scene_object>(*this, std::move(n)));
  scene_object& o = *storage_.back();
  roots_.push_back(&o.transform_);
  if (parent) o.transform_.set_parent(&parent->transform_, false);
  structure_changed();
  return o;
}

void scene::kill(scene_object& obj) {
  // Marks the subtree from the bottom up; links inside it stay as they are and nothing is freed
  // yet.
  for (auto* ch : obj.transform_.children()) kill(ch->object());
  for (auto& c : obj.components_) {
    stop_all_routines(*c);
    c->life_.end();
  }
  obj.life_.end();
}

void scene::destroy(scene_object& obj) {
  if (obj.destroyed()) return;
  kill(obj);
  auto* t = &obj.transform_;
  auto& list = t->parent_ ? t->parent_->children_ : roots_;
  // Only the top is unlinked: its descendants hang from it, so walks from the roots miss them too.
  list.erase(std::remove(list.begin(), list.end(), t), list.end());
  t->parent_ = nullptr;
  pending_free_ = true;
  structure_changed();
}

void scene::destroy(component& c) {
  if (!c.life_.alive()) return;
  stop_all_routines(c);
  c.life_.end();
  pending_free_ = true;
  structure_changed();
}

// Visits parents before children. False from f skips that object's children but not its siblings,
// so a search has to keep returning false after its hit. f must not change the hierarchy, since
// the loops iterate over its own lists.
static void walk(const std::vector<transform*>& level,
                 const std::function<bool(scene_object&)>& f) {
  for (auto* t : level) {
    if (!f(t->object())) continue;
    walk(t->children(), f);
  }
}

scene_object* scene::find(std::string_view n) const {
  scene_object* hit = nullptr;
  walk(roots_, [&](scene_object& o) {
    if (hit || !o.active_in_hierarchy()) return false;
    if (o.name == n) hit = &o;
    return !hit;
  });
  return hit;
}

scene_object* scene::find_any(std::string_view n) const {
  // "Canvas/Panel/Title" splits into the root "Canvas" and the rest "Panel/Title", and roots that
  // share the name are tried in turn. A name that itself contains '/' is therefore read as a path.
  if (auto slash = n.find('/'); slash != std::string_view::npos) {
    std::string_view root = n.substr(0, slash);
    for (auto* t : roots_)
      if (t->object().name == root)
        if (auto* f = t->find(n.substr(slash + 1))) return &f->object();
    return nullptr;
  }
  scene_object* hit = nullptr;
  walk(roots_, [&](scene_object& o) {
    if (!hit && o.name == n) hit = &o;
    return !hit;
  });
  return hit;
}

std::vector<scene_object*> scene::objects() const {
  std::vector<scene_object*> out;
  walk(roots_, [&](scene_object& o) {
    out.push_back(&o);
    return true;
  });
  return out;
}

std::vector<scene_object*> scene::roots() const {
  std::vector<scene_object*> out;
  for (auto* t : roots_) out.push_back(&t->object());
  return out;
}

void scene::ensure_order() const {
  if (!order_dirty_) return;
  std::size_t i = 0;
  walk(roots_, [&](scene_object& o) {
    o.order_ = i++;
    return true;
  });
  order_dirty_ = false;
  // Tells sort_list that lists sorted by the earlier numbers are stale.
  ++order_epoch_;
}

void scene::enroll(component& c, uint32_t slot, const hook_table& hooks) {
  for (std::size_t h = 0; h < hook_count; ++h)
    if (hooks.fn[h]) {
      lists_[h].push_back({&c, hooks.fn[h], slot});
      list_dirty_[h] = true;
    }
  // Components without a start hook wait here too, because runnable requires started_.
  pending_start_.emplace_back(&c);
  structure_changed();
}

void scene::sort_list(std::size_t h) {
  ensure_order();
  if (!list_dirty_[h] && list_epoch_[h] == order_epoch_) return;
  auto& l = lists_[h];
  // Dead entries go before the sort: destroyed objects are no longer numbered, so their order_
  // means nothing.
  std::erase_if(l, [](const entry& e) { return !e.c->life().alive(); });
  std::stable_sort(l.begin(), l.end(), [](const entry& a, const entry& b) {
    auto oa = a.c->object().order_, ob = b.c->object().order_;
    return oa != ob ? oa < ob : a.slot < b.slot;
  });
  list_dirty_[h] = false;
  list_epoch_[h] = order_epoch_;
}

bool scene::runnable(const entry& e) {
  return e.c->life().alive() && e.c->started_ && e.c->is_active_and_enabled();
}

void scene::run_starts() {
  if (pending_start_.empty()) return;
  ensure_order();
  std::stable_sort(pending_start_.begin(), pending_start_.end(), [](auto& a, auto& b) {
    // Empty references sort to the back, so order_ is read through live ones only.
    if (!a || !b) return bool(a) && !b;
    return a->object().order_ < b->object().order_;
  });
  auto& starts = lists_[static_cast<std::size_t>(hook::start)];
  std::vector<ref<component>> waiting;
  // Components added by a start hook start in this pass too.
  for (std::size_t i = 0; i < pending_start_.size(); ++i) {
    component* c = pending_start_[i].get();
    if (!c) continue;
    if (!c->is_active_and_enabled()) {
      waiting.push_back(pending_start_[i]);
      continue;
    }
    c->started_ = true;
    for (const auto& e : starts)
      if (e.c == c) {
        e.fn(*c);
        // The start hook may have added components and reallocated this list, so the loop must end
        // without touching it again.
        break;
      }
  }
  pending_start_ = std::move(waiting);
}

void scene::run_hook(hook h) {
  auto idx = static_cast<std::size_t>(h);
  sort_list(idx);
  auto& l = lists_[idx];
  // A hook may add components to this same list and reallocate it, hence the index and the copied
  // entry. The newcomers are not runnable until run_starts has marked them.
  for (std::size_t i = 0; i < l.size(); ++i) {
    entry e = l[i];
    if (runnable(e)) e.fn(*e.c);
  }
}

void scene::dispatch(hook h, scene_object& target) {
  auto idx = static_cast<std::size_t>(h);
  sort_list(idx);
  auto& l = lists_[idx];
  for (std::size_t i = 0; i < l.size(); ++i) {
    entry e = l[i];
    if (&e.c->object() == &target && runnable(e)) e.fn(*e.c);
  }
}

void scene::settle(running& r, bool in_end_of_frame) {
  if (r.h.done()) {
    r.done = true;
    return;
  }
  auto& p = r.h.promise();
  switch (p.kind) {
    case wait_kind::seconds:
      // At frame 10 and time 2.0, a wait of 0.5 gives frame 11 and time 2.5; even a wait of 0
      // lasts until the next frame.
      r.eligible_frame = frame_ + 1;
      r.resume_at = time_ + p.seconds;
      break;
    case wait_kind::end_of_frame:
      // A wait begun before the end-of-frame pass ends in this frame's pass; one begun by a
      // routine resumed in that pass ends in the next frame's.
      r.eligible_frame = in_end_of_frame ? frame_ + 1 : frame_;
      break;
    default:
      r.eligible_frame = frame_ + 1;
      break;
  }
}

void scene::start_routine(component& owner, std::string n, routine r) {
  auto h = r.release();
  if (!h) return;
  if (!owner.object().active_in_hierarchy() || !owner.life().alive()) {
    h.destroy();  // an inactive object cannot run routines
    return;
  }
  // Stored before the first resume so the routine can be found and stopped while it runs. The
  // entry is on the heap, so r_ptr survives growth of routines_ if it starts others.
  routines_.push_back(std::make_unique<running>(running{&owner, &owner, std::move(n), h}));
  running* r_ptr = routines_.back().get();
  h.resume();
  settle(*r_ptr, false);
}

void scene::stop_routines(const component& owner, std::string_view n) {
  // Only marks, since a routine may stop itself and a running coroutine must not be destroyed; the
  // sweep in resume_due frees it. An empty name matches routines started without one.
  for (auto& r : routines_)
    if (r->owner_raw == &owner && r->name == n) r->done = true;
}

void scene::stop_all_routines(const component& owner) {
  for (auto& r : routines_)
    if (r->owner_raw == &owner) r->done = true;
}

std::size_t scene::running_routines() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r->done; }));
}

void scene::resume_due(bool eof) {
  // Index loop: a resumed routine may start others, which are appended.
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    running* r = routines_[i].get();
    if (r->done) continue;
    if (!r->owner) {
      r->done = true;
      continue;
    }
    if (frame_ < r->eligible_frame) continue;
    auto kind = r->h.promise().kind;
    if (eof != (kind == wait_kind::end_of_frame)) continue;
    // The tolerance absorbs rounding in summed frame times: with resume_at 0.5, a time of
    // 0.49999995 already counts as due.
    if (kind == wait_kind::seconds && time_ + 1e-7 < r->resume_at) continue;
    r->h.resume();
    settle(*r, eof);
  }
  std::erase_if(routines_, [](auto& r) {
    if (!r->done) return false;
    r->h.destroy();
    return true;
  });
}

void scene::resume_routines() { resume_due(false); }
void scene::resume_end_of_frame_routines() { resume_due(true); }

void scene::end_frame() {
  if (!pending_free_) return;
  pending_free_ = false;
  // The lists hold raw pointers and read the component to test it, so they are cleared before any
  // component is freed.
  for (auto& l : lists_) std::erase_if(l, [](const entry& e) { return !e.c->life().alive(); });
  std::erase_if(pending_start_, [](auto& c) { return !c; });
  for (auto& o : storage_)
    std::erase_if(o->components_, [](auto& c) { return !c->life().alive(); });
  // Free dead objects children first, so no transform outlives its parent's storage.
  std::erase_if(storage_, [](auto& o) { return o->destroyed(); });
}

}  // namespace bq
