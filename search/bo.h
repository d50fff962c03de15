// The suggestion list of the search panel: the names of every part, in the
// scene controller's order, and on each change of the search text the names
// that begin with it, shown on the list's items from the first on. Items past
// the last match are hidden, so the list shows exactly the matches.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/input_field.h"

namespace bq {
template <class T>
class class_builder;
}

class bo : public bq::component {
  BQ_COMPONENT(bo)
 public:
  static void describe(bq::class_builder<bo>& b);

  std::vector<std::string> planets;
  bq::ref<bq::input_field> mainInputField;
  std::vector<bq::ref<bq::scene_object>> brain;
  std::vector<bq::ref<bq::scene_object>> items;

  void start();
  void ValueChangeCheck();
  // The first character upper-cased, the rest as typed; one character is upper-cased whole.
  static std::string FirstLetterToUpper(const std::string& str);
  // The names that begin with the typed text (ordinal, case-sensitive), in list order.
  std::vector<std::string> GetPossibleMatches(const std::string& typedCharacters) const;

 private:
  // Shows the name on the item's caption; false when the item or its caption is missing.
  bool caption_item(std::size_t index, const std::string& name);
};
