/*
 * Keeps the body choice in mf and applies it in two ways. M() and F() do the one-time work of a
 * press: swapping bodies, tinting the buttons, saving the choice and giving the layer buttons new
 * group names. update() derives the sex-specific objects and the layer icon from mf each time it
 * runs. start() has to set myColor before the first tint, because the tinting reads it.
 */
#include "views/Malefemalescript.h"

#include "model/button_tints.h"
#include "model/layer_show_hide.h"
#include "model/scene_names.h"
#include "platform/content/reflection.h"
#include "platform/content/ui_codecs.h"
#include "platform/scene/engine_context.h"
#include "platform/scene/lookup_trace.h"
#include "platform/scene/scene.h"
#include "platform/services/preferences.h"
#include "platform/services/services.h"

namespace {

constexpr int32_t male_body = 1;
constexpr int32_t female_body = 2;
constexpr char preference_key[] = "MF";

// What the two layer buttons act on while one body is shown.
struct layer_targets {
  const char* reproductive;
  bool second_group;
  const char* second;
  const char* urinary;
};

constexpr layer_targets male_targets{scene_names::male_reproductive_group, false, "",
                                     scene_names::male_urinary_group};
constexpr layer_targets female_targets{scene_names::female_reproductive_group, true,
                                       scene_names::breast_group,
                                       scene_names::female_urinary_group};

// Flag and name are written together, so a change from female to male does not leave the breast
// group's name on the button.
void set_second_group(layer_show_hide& reproductive, const layer_targets& t) {
  reproductive.onjname_2_ = t.second_group;
  reproductive.objname2 = t.second;
}

}  // namespace

void Malefemalescript::describe(bq::class_builder<Malefemalescript>& b) {
  BQ_FIELD(b, Male);
  BQ_FIELD(b, FeMale);
  BQ_FIELD(b, Malemasal);
  BQ_FIELD(b, FeMalemasal);
  BQ_STATE(b, mf);
  BQ_FIELD(b, mi);
  BQ_FIELD(b, fi);
  BQ_FIELD(b, s1);
  BQ_FIELD(b, s2);
  BQ_FIELD(b, male_fe_oganicon_levelpan);
  BQ_FIELD(b, male_fe_oganicon_levelpankidny);
  BQ_STATE(b, myColor);
  BQ_OP(b, M);
  BQ_OP(b, F);
}

// Male is switched before FeMale is checked, so a missing FeMale gives false with Male already
// changed.
bool Malefemalescript::show_body(bool male, const char* op) {
  if (!bq::found(Male, *this, op, "Male")) return false;
  Male->set_active(male);
  if (!bq::found(FeMale, *this, op, "FeMale")) return false;
  FeMale->set_active(!male);
  return true;
}

bool Malefemalescript::tint_choice(const bq::ref<bq::image>& chosen, const char* chosen_field,
                                   const bq::ref<bq::image>& other, const char* other_field,
                                   const char* op) {
  // The field names come from the caller so that a failed lookup names mi or fi, whichever is
  // missing.
  if (!bq::found(chosen, *this, op, chosen_field)) return false;
  chosen->color = myColor;
  if (!bq::found(other, *this, op, other_field)) return false;
  other->color = bq::color::white();
  return true;
}

void Malefemalescript::remember(int32_t choice) {
  auto* prefs = engine().services ? engine().services->preferences : nullptr;
  // Without a preferences service the choice still takes effect; it is just not saved.
  if (!prefs) return;
  prefs->set_int(preference_key, choice);
  prefs->save();
}

layer_show_hide* Malefemalescript::layer_of(const bq::ref<bq::image>& button, const char* field,
                                            const char* op) {
  // An empty button reference and a button without a layer_show_hide both end as null here, and
  // the caller stops on it.
  auto* layer = button ? button->object().get_component<layer_show_hide>() : nullptr;
  bq::found(layer, *this, op, field);
  return layer;
}

void Malefemalescript::start() {
  myColor = on_tint;
  if (!show_body(true, "start")) return;
  if (!tint_choice(mi, "mi", fi, "fi", "start")) return;
  // Set last: if a step above failed, mf keeps its initial 0 and update() does nothing. The
  // default choice is not saved either, only a press does that.
  mf = male_body;
}

void Malefemalescript::M() {
  // Set before any lookup, so update() follows the press even when a later step stops early.
  mf = male_body;
  if (!tint_choice(mi, "mi", fi, "fi", "M")) return;
  if (!show_body(true, "M")) return;
  remember(male_body);
  auto* reproductive = layer_of(male_fe_oganicon_levelpan, "male_fe_oganicon_levelpan", "M");
  if (!reproductive) return;
  reproductive->objname1 = male_targets.reproductive;
  auto* urinary = layer_of(male_fe_oganicon_levelpankidny, "male_fe_oganicon_levelpankidny", "M");
  if (!urinary) return;
  urinary->objname3 = male_targets.urinary;
  set_second_group(*reproductive, male_targets);
}

void Malefemalescript::F() {
  mf = female_body;
  if (!show_body(false, "F")) return;
  if (!tint_choice(fi, "fi", mi, "mi", "F")) return;
  remember(female_body);
  auto* urinary = layer_of(male_fe_oganicon_levelpankidny, "male_fe_oganicon_levelpankidny", "F");
  if (!urinary) return;
  urinary->objname3 = female_targets.urinary;
  auto* reproductive = layer_of(male_fe_oganicon_levelpan, "male_fe_oganicon_levelpan", "F");
  if (!reproductive) return;
  reproductive->objname1 = female_targets.reproductive;
  set_second_group(*reproductive, female_targets);
}

void Malefemalescript::update() {
  if (mf != male_body && mf != female_body) return;
  // With mf 2, male is false: Malemasal is hidden, FeMalemasal is shown and the icon becomes s2.
  // Writing these on each update overrides other changes to them.
  const bool male = mf == male_body;
  if (!bq::found(Malemasal, *this, "update", "Malemasal")) return;
  Malemasal->set_active(male);
  if (!bq::found(FeMalemasal, *this, "update", "FeMalemasal")) return;
  FeMalemasal->set_active(!male);
  if (!bq::found(male_fe_oganicon_levelpan, *this, "update", "male_fe_oganicon_levelpan")) return;
  male_fe_oganicon_levelpan->sprite = male ? s1 : s2;
}
