/*
 * Takes the part names from the scene controller once, then redraws the suggestions on each change
 * of the search text. start fills planets, subscribes to the input field and captions the items in
 * the same order; ValueChangeCheck then filters planets and rewrites the items from the first on.
 * Both write through caption_item, whose text is what an item's press later looks up as the part's
 * name.
 */
#include "search/bo.h"

#include <algorithm>

#include "model/kmain.h"
#include "model/scene_names.h"
#include "platform/content/reflection.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/ui/text/utf8.h"
#include "platform/ui/text_label.h"

namespace {

// Upper case of the Latin letters, basic and Latin-1; part names use no others.
char32_t to_upper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  // These letters lie 0x20 above their capitals, as é 0xE9 does above É 0xC9. 0xF7 is the division
  // sign; 0xDF and 0xFF stay out because their capitals are not 0x20 below.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  return c;
}

}  // namespace

void bo::describe(bq::class_builder<bo>& b) {
  BQ_FIELD(b, planets);
  BQ_FIELD(b, mainInputField);
  BQ_FIELD(b, brain);
  BQ_FIELD(b, items);
  BQ_OP(b, ValueChangeCheck);
}

void bo::start() {
  auto* game_object = owner_scene().find(scene_names::game);
  auto* game = game_object ? game_object->get_component<kmain>() : nullptr;
  if (!game) return;
  brain = game->Brain;

  if (!mainInputField) return;
  mainInputField->on_value_changed.add_listener([self = bq::ref<bo>(this)](const std::string&) {
    if (self) self->ValueChangeCheck();
  });

  bq::log(static_cast<int>(transform().child_count()));

  for (std::size_t i = 0; i < brain.size(); ++i) {
    if (!brain[i]) return;
    planets.push_back(brain[i]->name);
    if (!caption_item(i, brain[i]->name)) return;
  }
}

void bo::ValueChangeCheck() {
  if (!mainInputField) return;
  auto matches = GetPossibleMatches(FirstLetterToUpper(mainInputField->text()));

  std::size_t shown = 0;
  for (const auto& match : matches) {
    if (match.empty()) continue;
    // When the matches outnumber the items, each item is already in use here and none is left to
    // hide.
    if (shown >= items.size() || !items[shown]) return;
    items[shown]->set_active(true);
    if (!caption_item(shown, match)) return;
    bq::log(match);
    ++shown;
  }
  // With five items and two matches, shown is 2 and items 2 to 4 are hidden.
  for (std::size_t k = shown; k < items.size(); ++k)
    if (items[k]) items[k]->set_active(false);

  bq::log("Value Changed");
}

std::string bo::FirstLetterToUpper(const std::string& str) {
  if (str.empty()) return str;
  // A text of one character is upper-cased whole, which is its first letter too.
  auto lead = static_cast<unsigned char>(str[0]);
  // The lead byte gives the length of the UTF-8 sequence: "élan" starts with 0xC3, so first is 2
  // and "lan" is kept as typed.
  std::size_t first = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // A sequence cut short would put first past the end, where substr throws.
  first = std::min(first, str.size());
  std::u32string letter = bq::utf8_to_code_points(std::string_view(str).substr(0, first));
  if (letter.size() != 1 || letter[0] == 0xFFFD) return str;
  letter[0] = to_upper(letter[0]);
  return bq::code_points_to_utf8(letter) + str.substr(first);
}

// An empty text begins every name, so clearing the field lists them all.
std::vector<std::string> bo::GetPossibleMatches(const std::string& typedCharacters) const {
  std::vector<std::string> matches;
  for (const auto& name : planets)
    if (name.size() >= typedCharacters.size() &&
        name.compare(0, typedCharacters.size(), typedCharacters) == 0)
      matches.push_back(name);
  return matches;
}

bool bo::caption_item(std::size_t index, const std::string& name) {
  if (index >= items.size() || !items[index]) return false;
  auto* caption = items[index]->get_component_in_children<bq::text_label>(true);
  if (!caption) return false;
  caption->text = name;
  return true;
}
