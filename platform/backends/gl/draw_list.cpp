/*
 * Sorts a camera's items: opaque before transparent, opaque by shader and then near to far,
 * transparent far to near so that they blend over what lies behind.
 */
#include "platform/backends/gl/draw_list.h"

#include <algorithm>
#include <tuple>

#include "platform/backends/gl/material_programs.h"

namespace bq {

void order_for_camera(std::vector<draw_item>& items, const mat4& view) {
  // The camera looks down negative z, so z = -5 gives depth 5.
  for (auto& it : items) it.depth = -view.transform_point(it.center).z;
  std::stable_sort(items.begin(), items.end(), [](const draw_item& a, const draw_item& b) {
    bool at = state_of(a.material->shader).transparent;
    bool bt = state_of(b.material->shader).transparent;
    if (at != bt) return bt;
    if (at) return a.depth > b.depth;
    return std::tuple(a.material->shader, a.depth) < std::tuple(b.material->shader, b.depth);
  });
}

}  // namespace bq
