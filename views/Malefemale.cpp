/*
 * Answers a press by hiding one object, showing its counterpart and recolouring two images,
 * stopping at the first reference or image that is missing.
 */
#include "views/Malefemale.h"

#include "platform/content/reflection.h"
#include "platform/scene/lookup_trace.h"
#include "platform/ui/image.h"

namespace {

constexpr bq::color highlight{1, 0.92156863f, 0.015686275f, 1};

}  // namespace

void Malefemale::describe(bq::class_builder<Malefemale>& b) {
  BQ_FIELD(b, hideobject);
  BQ_FIELD(b, ActivateObject);
  BQ_OP(b, getclick);
}

void Malefemale::getclick() {
  if (!bq::found(hideobject, *this, "getclick", "hideobject")) return;
  hideobject->set_active(false);
  // The image is fetched after the object is hidden, so an object without one stays hidden and
  // ActivateObject is not shown.
  auto* hidden_image = hideobject->get_component<bq::image>();
  if (!bq::found(hidden_image, *this, "getclick", hideobject->name)) return;
  hidden_image->color = bq::color::black();
  if (!bq::found(ActivateObject, *this, "getclick", "ActivateObject")) return;
  ActivateObject->set_active(true);
  auto* own = object().get_component<bq::image>();
  if (!bq::found(own, *this, "getclick", object().name)) return;
  own->color = highlight;
}
