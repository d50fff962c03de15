/*
 * Resizes an image to its sprite; without a sprite or rectangle nothing changes.
 */
#include "platform/ui/image.h"

#include "platform/ui/rect_transform.h"

namespace bq {

void image::set_native_size() {
  auto* r = rect_transform();
  if (!sprite || !r) return;
  r->set_anchor_max(r->anchor_min());
  r->set_size_delta(sprite->size());
}

}  // namespace bq
