/*
 * Edits UTF-8 text one character at a time. Typing and both setters end in change(), which applies
 * the limit, ignores equal text, updates the label and only then notifies. Focus decides whether
 * typing has any effect.
 */
#include "platform/ui/input_field.h"

#include "platform/scene/scene.h"

namespace bq {

namespace {

// Bytes after a character's first have the top bits 10, so counting the others counts code points.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t count_characters(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) n += continuation(c) ? 0 : 1;
  return n;
}

// The first `limit` characters of s.
std::string_view first_characters(std::string_view s, std::size_t limit) {
  std::size_t n = 0;
  // Cuts before the first character past the limit: "aéb" with limit 2 is cut at byte 3.
  for (std::size_t i = 0; i < s.size(); ++i)
    if (!continuation(s[i]) && n++ == limit) return s.substr(0, i);
  return s;
}

}  // namespace

void input_field::change(std::string t, bool notify) {
  if (character_limit > 0) t = std::string(first_characters(t, character_limit));
  if (t == text_) return;
  text_ = std::move(t);
  show_text();
  if (notify) on_value_changed.invoke(text_);
}

void input_field::set_text(std::string t) { change(std::move(t), true); }
void input_field::set_text_without_notify(std::string t) { change(std::move(t), false); }

void input_field::show_text() {
  if (auto* label = text_component.get()) label->text = text_;
  if (auto* p = placeholder.get()) p->enabled = text_.empty();
}

void input_field::activate() {
  if (focused_) return;
  // The other fields' end-edit listeners run before this one becomes focused.
  for (auto* other : owner_scene().components_of<input_field>())
    if (other != this) other->deactivate();
  focused_ = true;
}

void input_field::deactivate() {
  if (!focused_) return;
  // Cleared first, so a listener calling deactivate() again returns at once.
  focused_ = false;
  on_end_edit.invoke(text_);
}

void input_field::type(std::string_view typed) {
  std::size_t i = 0;
  // Checked for each character, since a newline or a listener can end the edit; the rest is then
  // dropped.
  while (i < typed.size() && focused_ && is_interactable()) {
    std::size_t len = 1;
    while (i + len < typed.size() && continuation(typed[i + len])) ++len;
    std::string_view ch = typed.substr(i, len);
    i += len;
    if (ch == "\b") {
      std::size_t end = text_.size();
      while (end > 0 && continuation(text_[end - 1])) --end;
      // Here end is just past the lead byte, so end - 1 removes the whole character.
      if (end > 0) change(text_.substr(0, end - 1), true);
    } else if ((ch == "\n" || ch == "\r") && !multi_line) {
      deactivate();
    } else if (character_limit <= 0 ||
               count_characters(text_) < static_cast<std::size_t>(character_limit)) {
      change(text_ + std::string(ch == "\r" ? "\n" : ch), true);
    }
  }
}

}  // namespace bq
