/*
 * Moves a description label to a fixed world height; the work sits in a static function so that
 * conhide and kmain can use it without an instance.
 */
#include "model/contentinfore.h"

#include "platform/content/reflection.h"
#include "platform/scene/scene_object.h"

void contentinfore::describe(bq::class_builder<contentinfore>& b) {
  BQ_FIELD(b, dr_Content);
  BQ_OP(b, resetinfo);
}

void contentinfore::return_to_rest(bq::scene_object& description) {
  auto p = description.transform().position();
  description.transform().set_position({p.x, rest_height, p.z});
}

void contentinfore::resetinfo() {
  if (dr_Content) return_to_rest(*dr_Content);
}
