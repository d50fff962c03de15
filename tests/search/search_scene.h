// The model scene with the generated body, driven the way a user searches: the
// search button, the field focused by a tap, typing, and taps on suggestions.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "search/bo.h"
#include "search/butonclick.h"
#include "search/search_.h"
#include "tests/support/model_scene.h"

namespace bq::test {

struct search_scene : model_scene {
  static constexpr const char* list = "Canvas/Search panel/Scroll/Suggestions";
  static constexpr const char* field_path = "Canvas/Search panel/Search field";

  search_scene() : model_scene(body::generated) { settle(); }

  search_& toggle() { return get<search_>("Canvas"); }
  bo& suggestions() { return get<bo>(list); }
  input_field& field() { return get<input_field>(field_path); }

  // Presses the search button and lets the panel slide in.
  void open() {
    tap_ui("Canvas/Search button");
    run_seconds(e, 0.5);
  }
  // Focuses the field with a tap and types, one keystroke after another.
  void type(const std::string& text) {
    if (!field().is_focused()) tap_ui(field_path);
    in.type_text(text);
    e.step(frame_time);
  }
  // The captions of the items the list shows, top to bottom.
  std::vector<std::string> shown() {
    std::vector<std::string> names;
    for (auto& item : suggestions().items) {
      if (!item || !item->active_self()) continue;
      names.push_back(item->get_component_in_children<text_label>(true)->text);
    }
    return names;
  }
  // The names of the controller's parts that begin with `prefix`, in its order.
  std::vector<std::string> parts_beginning(const std::string& prefix) {
    std::vector<std::string> names;
    for (auto& o : game().Brain)
      if (o->name.starts_with(prefix)) names.push_back(o->name);
    return names;
  }
};

}  // namespace bq::test
