// The body choice on "MF": two buttons swap the male and the female body, the
// objects that exist for one sex only and the reproductive layer button's
// icon, and re-target the reproductive and urinary layer buttons at the groups
// of the body shown. Every choice is written to the preferences as "MF"; a
// scene always starts with the male body.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/color.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"

namespace bq {
template <class T>
class class_builder;
}

class layer_show_hide;

class Malefemalescript : public bq::component {
  BQ_COMPONENT(Malefemalescript)
 public:
  static void describe(bq::class_builder<Malefemalescript>& b);

  bq::ref<bq::scene_object> Male;
  bq::ref<bq::scene_object> FeMale;
  bq::ref<bq::scene_object> Malemasal;    // shown only with the male body
  bq::ref<bq::scene_object> FeMalemasal;  // shown only with the female body
  int32_t mf = 0;                         // 1 male, 2 female
  bq::ref<bq::image> mi;                  // the male button
  bq::ref<bq::image> fi;                  // the female button
  std::shared_ptr<const bq::sprite> s1;   // the reproductive layer icon with the male body
  std::shared_ptr<const bq::sprite> s2;   // and with the female body
  // The two layer buttons; each one's object carries its layer_show_hide.
  bq::ref<bq::image> male_fe_oganicon_levelpan;
  bq::ref<bq::image> male_fe_oganicon_levelpankidny;
  bq::color myColor;  // the chosen button's tint

  void start();
  void update();
  void M();
  void F();

 private:
  bool show_body(bool male, const char* op);
  bool tint_choice(const bq::ref<bq::image>& chosen, const char* chosen_field,
                   const bq::ref<bq::image>& other, const char* other_field, const char* op);
  void remember(int32_t choice);
  layer_show_hide* layer_of(const bq::ref<bq::image>& button, const char* field, const char* op);
};
