/*
 * Drives two input fields through an engine with scripted taps, keys and typing, and checks focus,
 * text and the two events. A tap moves focus, the focused field takes what is typed, and listeners
 * on the first field collect each changed text and each ended edit for the tests to compare.
 * Scripted input waits until frames are run, so expectations come after that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/input_field.h"
#include "platform/ui/text_label.h"
#include "tests/ui/ui_scene.h"

namespace bq {
namespace {

// A search field with its label and placeholder, and a second field below it.
class InputField : public testing::Test, public test::ui_scene {
 protected:
  // The listeners hang on field alone, so typing into other leaves both lists as they are.
  InputField() {
    field = make_field("Search", {0, 200});
    other = make_field("Other", {0, -200});
    field->on_value_changed.add_listener([this](const std::string& t) { changes.push_back(t); });
    field->on_end_edit.add_listener([this](const std::string& t) { ends.push_back(t); });
    e.step(test::frame_time);
  }
  input_field* make_field(const std::string& name, vec2 at) {
    auto& o = element(name, nullptr, {.anchored = at, .size_delta = {600, 100}});
    o.add_component<image>();
    auto* f = o.add_component<input_field>();
    // Anchors at opposite corners with a zero size_delta stretch the label over the whole field.
    const test::layout fill{.anchor_min = {0, 0}, .anchor_max = {1, 1}, .size_delta = {0, 0}};
    f->text_component = element(name + " Text", &o, fill).add_component<text_label>();
    auto* hint = element(name + " Hint", &o, fill).add_component<text_label>();
    hint->text = "Search parts";
    f->placeholder = hint;
    return f;
  }
  void tap(input_field* f) {
    in.tap(middle(*f));
    play();
  }
  void type(const std::string& text) {
    in.type_text(text);
    play();
  }

  input_field *field, *other;
  std::vector<std::string> changes, ends;
};

TEST_F(InputField, EachKeystrokeAndDeletionIsAChange) {
  EXPECT_TRUE(field->placeholder->enabled);
  tap(field);
  ASSERT_TRUE(field->is_focused());
  type("hé");
  type("\b");
  type("art\b\b");
  // é is two bytes but one change, and the deletion takes it away whole: from "hé" back to "h".
  EXPECT_EQ(changes, (std::vector<std::string>{"h", "hé", "h", "ha", "har", "hart", "har", "ha"}));
  EXPECT_EQ(field->text(), "ha");
  EXPECT_EQ(field->text_component->text, "ha");
  EXPECT_FALSE(field->placeholder->enabled);

  type("\b\b\b");  // the third deletion finds nothing to delete
  // Eight changes so far and two deletions that found a character make ten.
  EXPECT_EQ(changes.size(), 10u);
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(field->placeholder->enabled);
  EXPECT_TRUE(ends.empty());
}

TEST_F(InputField, TypedTextArrivesInTheNextFrameOnly) {
  in.type_text("ab");
  in.type_text("\bc");
  EXPECT_FALSE(in.idle());
  EXPECT_EQ(e.input.text_typed, "");
  e.step(test::frame_time);
  // Both strings arrive together in one step, \b included, and the step after that clears them.
  EXPECT_EQ(e.input.text_typed, "ab\bc");
  EXPECT_TRUE(in.idle());
  e.step(test::frame_time);
  EXPECT_EQ(e.input.text_typed, "");
}

TEST_F(InputField, OnlyTheFocusedFieldTakesTyping) {
  // With no field focused the text is dropped, not kept for the next field to gain focus.
  type("lost");
  EXPECT_EQ(field->text(), "");
  tap(other);
  type("x");
  EXPECT_EQ(other->text(), "x");
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(changes.empty());
}

TEST_F(InputField, APressElsewhereEndsTheEdit) {
  tap(field);
  type("heart");
  in.tap({20, 20});  // on no UI at all
  play();
  EXPECT_FALSE(field->is_focused());
  EXPECT_EQ(ends, (std::vector<std::string>{"heart"}));
  type("s");
  EXPECT_EQ(field->text(), "heart");

  tap(field);
  tap(other);  // focus moves straight to the other field
  EXPECT_FALSE(field->is_focused());
  EXPECT_TRUE(other->is_focused());
  // The second edit counts as ended although nothing was typed in it.
  EXPECT_EQ(ends.size(), 2u);
  tap(other);  // a press on the focused field keeps it
  EXPECT_TRUE(other->is_focused());
}

TEST_F(InputField, EnterEndsASingleLineEdit) {
  tap(field);
  // The line feed ends the edit in the middle of the string, and the rest finds no focused field.
  type("liver\nlost");
  EXPECT_EQ(field->text(), "liver");
  EXPECT_EQ(ends, (std::vector<std::string>{"liver"}));

  tap(field);
  in.press_key(key::enter);
  play();
  EXPECT_EQ(ends.size(), 2u);

  field->multi_line = true;
  tap(field);
  type("\nlobe");
  EXPECT_EQ(field->text(), "liver\nlobe");
  EXPECT_TRUE(field->is_focused());
}

struct limit_case {
  int limit;
  const char* typed;
  const char* text;
  int changes;
};

TEST_F(InputField, TheCharacterLimitCountsCharacters) {
  // With a limit of 3, "ab\bcde" gives a, ab, a, ac, acd: five changes, and e no longer fits.
  const limit_case cases[] = {
      {3, "abcde", "abc", 3},   {3, "héllo", "hél", 3},  // é is one character of two bytes
      {3, "ab\bcde", "acd", 5},                          // a deletion makes room
      {0, "abcde", "abcde", 5},                          // 0 is no limit
      {2, "日本語", "日本", 2},
  };
  tap(field);
  for (auto& c : cases) {
    // The tap before the loop is enough, since focus lasts through the cases; the text and the
    // recorded changes start empty each time.
    field->set_text_without_notify("");
    changes.clear();
    field->character_limit = c.limit;
    type(c.typed);
    EXPECT_EQ(field->text(), c.text) << c.typed;
    EXPECT_EQ(static_cast<int>(changes.size()), c.changes) << c.typed;
  }
  field->character_limit = 4;
  field->set_text("spleen");
  // Text set from code is cut to the limit too, and listeners get the cut text.
  EXPECT_EQ(field->text(), "sple");
  EXPECT_EQ(changes.back(), "sple");
}

TEST_F(InputField, SettingTheTextNotifiesOnlyWhenItChanges) {
  field->set_text("bone");
  field->set_text("bone");
  field->set_text_without_notify("skull");
  EXPECT_EQ(changes, (std::vector<std::string>{"bone"}));
  EXPECT_EQ(field->text_component->text, "skull");
}

TEST_F(InputField, ANotInteractableFieldIgnoresPressesAndTyping) {
  field->interactable = false;
  tap(field);
  EXPECT_FALSE(field->is_focused());
  // activate needs no press, yet the field must still not take the typing that follows.
  field->activate();
  type("x");
  EXPECT_EQ(field->text(), "");
}

}  // namespace
}  // namespace bq
