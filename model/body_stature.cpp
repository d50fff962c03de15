#include "model/body_stature.h"

#include "platform/content/reflection.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

void body_stature::describe(bq::class_builder<body_stature>& b) {
  BQ_FIELD(b, female);
  BQ_FIELD(b, female_scale);
  BQ_FIELD(b, centre);
}

namespace {

// Only a real change is written: every move makes the pick rays re-place the colliders.
void size(bq::transform& t, float s, bq::vec3 centre) {
  bq::vec3 scale{s, s, s};
  bq::vec3 at = centre * (1 - s);
  if (t.local_scale() != scale) t.set_local_scale(scale);
  if (t.local_position() != at) t.set_local_position(at);
}

}  // namespace

void body_stature::update() {
  float s = female && female->active_in_hierarchy() ? female_scale : 1;
  size(transform(), s, centre);
  if (female) size(female->transform(), s, centre);
}
