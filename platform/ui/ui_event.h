// A list of listeners a UI control calls when something happens to it: a
// button's click, a field's new text, a slider's new value.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace bq {

template <class... Args>
class ui_event {
 public:
  using listener = std::function<void(Args...)>;

  // Returns the id remove_listener takes.
  int add_listener(listener f) {
    listeners_.emplace_back(++last_id_, std::move(f));
    return last_id_;
  }
  void remove_listener(int id) {
    std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
  }
  void remove_all_listeners() { listeners_.clear(); }
  std::size_t listener_count() const { return listeners_.size(); }

  // Calls the listeners in the order they were added. A listener may add or
  // remove listeners; that takes effect from the next call.
  void invoke(Args... args) const {
    auto now = listeners_;
    for (auto& [id, f] : now) f(args...);
  }

 private:
  std::vector<std::pair<int, listener>> listeners_;
  int last_id_ = 0;
};

}  // namespace bq
