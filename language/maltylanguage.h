// The captions of the four hide and X-ray command buttons in six languages, on
// "Canvas": choosing a language relabels them from a fixed table, gives them the
// language's font and size, and sets the fonts of the details panel's labels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/font.h"
#include "platform/ui/text_label.h"

namespace bq {
template <class T>
class class_builder;
}

class maltylanguage : public bq::component {
  BQ_COMPONENT(maltylanguage)
 public:
  // Row: language id (0 English, 1 Hindi, 2 German, 3 Chinese, 4 Spanish, 5 French);
  // column: 0 X-ray, 1 X-ray others, 2 hide, 3 hide others.
  using label_table = std::vector<std::vector<std::string>>;
  static constexpr int32_t language_count = 6;
  static constexpr int32_t hindi = 1;

  static void describe(bq::class_builder<maltylanguage>& b);

  std::vector<std::shared_ptr<const bq::font>> font;
  // Its glyphs draw the Hindi row, which is typed in a legacy display-font encoding.
  std::shared_ptr<const bq::font> hindikruti;
  std::shared_ptr<label_table> temp;
  std::vector<bq::ref<bq::text_label>> lebles;
  bq::ref<bq::text_label> objnametxt;
  bq::ref<bq::text_label> objinfo;
  std::shared_ptr<label_table> infoleble;
  int32_t i = 0;

  // The instance whose start hook ran last.
  static maltylanguage* mlanguage();
  static void set_mlanguage(maltylanguage* instance);

  void start();
  void SetLanguage(int32_t id);
  // The stored "language" preference, 0 when there is none.
  int32_t getlanguage() const;
};
