// An editable line (or block) of text. A press on it focuses it, a press
// elsewhere ends the edit; while focused it takes what is typed, one character
// at a time, and shows the text in its label, or the placeholder when empty.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/scene/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_event.h"

namespace bq {

class input_field : public selectable {
  BQ_COMPONENT(input_field)
 public:
  ref<text_label> text_component;  // shows the text
  ref<graphic> placeholder;        // shown while the text is empty
  // Most characters (code points) the text may hold; 0 for no limit.
  int32_t character_limit = 0;
  // Newlines go into the text; otherwise a newline or Enter ends the edit.
  bool multi_line = false;

  // With the new text after each keystroke, deletion or set_text that changes it.
  ui_event<const std::string&> on_value_changed;
  // With the text when the edit ends (focus lost, or Enter on a single line).
  ui_event<const std::string&> on_end_edit;

  const std::string& text() const { return text_; }
  // Replaces the text, cut to the character limit.
  void set_text(std::string t);
  void set_text_without_notify(std::string t);

  bool is_focused() const { return focused_; }
  // Takes the focus from any other field of the scene.
  void activate();
  // Ends the edit if focused.
  void deactivate();
  // Applies typed UTF-8 as keystrokes, in order: '\b' deletes the last
  // character, a newline ends a single-line edit, anything else is appended
  // while the limit allows. Does nothing unless focused and interactable.
  void type(std::string_view typed);

  // Puts the text in the label, and shows the placeholder only while it is empty.
  void show_text();
  void start() { show_text(); }

 private:
  void change(std::string t, bool notify);

  std::string text_;
  bool focused_ = false;
};

}  // namespace bq
