/*
 * Relabels the command buttons from a fixed caption table. The start hook makes the component the
 * current instance and builds the table, which temp and infoleble then share as one object.
 * SetLanguage checks the id, records it here and in kmain, and then writes captions and fonts. The
 * stored preference is only read, by getlanguage, and choosing a language does not write it.
 */
#include "language/maltylanguage.h"

#include "model/kmain.h"
#include "model/scene_names.h"
#include "platform/content/reflection.h"
#include "platform/content/ui_codecs.h"
#include "platform/scene/engine_context.h"
#include "platform/scene/scene.h"
#include "platform/services/preferences.h"
#include "platform/services/services.h"

namespace {

// A function-local static is built on first use, so it does not depend on the order in which
// globals are set up.
bq::ref<maltylanguage>& current_instance() {
  static bq::ref<maltylanguage> instance;
  return instance;
}

// Rows follow the language ids and columns the order of lebles: row 2, column 1 is "X-Ray Andere".
maltylanguage::label_table command_captions() {
  return {
      {"Xray", "Xray Others", "Hide ", "Hide Others"},
      {",Dljs", "vU; ,Dljs", "fNik,a", "vU; fNik,a"},
      {"X-Ray", "X-Ray Andere", "Verstecken", "Andere Verstecken"},
      {"X-射线", "X射線 其他", "隱藏", "隱藏其他"},
      {"Rayos X", "Rayos X Otros", "Ocultar", "Ocultar Otros"},
      {"Rayons X", "Rayons X Autres", "Cacher", "Cacher Autre"},
  };
}

}  // namespace

void maltylanguage::describe(bq::class_builder<maltylanguage>& b) {
  // The label table is built at start; content has no say in it.
  auto table = [](const std::shared_ptr<label_table>& t) { return t ? *t : label_table{}; };
  BQ_FIELD(b, font);
  BQ_FIELD(b, hindikruti);
  // Before start has run the pointer is null, and the state reads as an empty table.
  b.state("temp", [table](const maltylanguage& m) { return table(m.temp); });
  BQ_FIELD(b, lebles);
  BQ_FIELD(b, objnametxt);
  BQ_FIELD(b, objinfo);
  b.state("infoleble", [table](const maltylanguage& m) { return table(m.infoleble); });
  BQ_FIELD(b, i);
  BQ_OP(b, SetLanguage);
}

maltylanguage* maltylanguage::mlanguage() { return current_instance().get(); }

void maltylanguage::set_mlanguage(maltylanguage* instance) { current_instance() = instance; }

void maltylanguage::start() {
  i = 0;
  set_mlanguage(this);
  infoleble = std::make_shared<label_table>(command_captions());
  temp = infoleble;
}

void maltylanguage::SetLanguage(int32_t id) {
  // The buttons carry only the table's ids; any other changes nothing.
  if (id < 0 || id >= language_count) return;
  // Recorded before kmain is looked up, so the choice is kept here even when there is no game
  // object.
  i = id;
  auto* game_object = owner_scene().find(scene_names::game);
  auto* game = game_object ? game_object->get_component<kmain>() : nullptr;
  if (!game) return;
  game->Languageid = id;

  // Both the table and the font list need an entry for the id: id 5 needs at least six of each.
  if (!infoleble || infoleble->size() <= static_cast<std::size_t>(i) ||
      font.size() <= static_cast<std::size_t>(i))
    return;
  const auto& row = (*infoleble)[static_cast<std::size_t>(i)];
  const auto& language_font = font[static_cast<std::size_t>(i)];
  for (std::size_t k = 0; k < 4; ++k) {
    // The first missing label ends the call, and the captions before it are already changed.
    if (k >= row.size() || k >= lebles.size() || !lebles[k]) return;
    bq::text_label& caption = *lebles[k];
    caption.font = i == hindi ? hindikruti : language_font;
    caption.text = row[k] + " ";
    // The part names are Latin letters, which the legacy Hindi font would turn
    // into Devanagari; the title takes the language's own font instead.
    if (!objnametxt) return;
    objnametxt->font = language_font;
    if (!objinfo) return;
    objinfo->font = language_font;
    caption.font_size = id == hindi ? 20 : 15;
    game->setinfomultylanguage();
  }
}

int32_t maltylanguage::getlanguage() const {
  auto* prefs = engine().services ? engine().services->preferences : nullptr;
  return prefs ? prefs->get_int("language", 0) : 0;
}
