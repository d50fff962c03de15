// Where an operation stopped because a lookup found nothing. Content that
// misnames an object, or leaves a reference or a component out, ends the
// operation that needed it at that step with its earlier changes kept: a normal
// outcome, so the platform log stays silent about it. Each such stop is noted
// on a process-wide trace instead, which tests and the scenario runner read to
// tell where a command stopped and what it looked for.
//
// The check and the note are one line at the call site, in any function:
//   auto* game = component_on<kmain>(owner_scene(), "Game");
//   if (!bq::found(game, *this, "hidek", "Game")) return;     // or return false;
// found() is true when the pointer or reference is set. Otherwise it notes the
// class of `in` (the component whose operation stops), the operation, the name
// looked up (an object's name or the content field left empty) and the class of
// the component that was wanted, and is false.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace bq {

struct missing_lookup {
  std::string in;         // class of the component whose operation stopped
  std::string operation;  // that operation
  std::string name;       // the object name or the reference field looked up
  std::string wanted;     // class of the component looked for; empty when it was the object itself
  bool operator==(const missing_lookup&) const = default;
};

class lookup_trace {
 public:
  void note(missing_lookup m);
  // Stops noted since the last take, oldest first.
  std::vector<missing_lookup> take();
  const std::vector<missing_lookup>& stops() const { return stops_; }
  void clear() { stops_.clear(); }
  // A long-running viewer keeps none: a per-frame hook that stops would grow it without end.
  void keep(bool keep) { keep_ = keep; }

 private:
  std::vector<missing_lookup> stops_;
  bool keep_ = true;
};

// The process-wide trace that found() writes to.
lookup_trace& stop_trace();

void note_missing(const component& in, std::string_view operation, std::string_view name,
                  std::string_view wanted);

template <class T>
bool found(const T* p, const component& in, std::string_view operation, std::string_view name) {
  if (p) return true;
  if constexpr (requires { T::type_name; })
    note_missing(in, operation, name, T::type_name);
  else
    note_missing(in, operation, name, {});
  return false;
}

template <class T>
bool found(const ref<T>& r, const component& in, std::string_view operation,
           std::string_view name) {
  return found(r.get(), in, operation, name);
}

}  // namespace bq
