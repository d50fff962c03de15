/*
 * Combines a control's own flag with its active state and its canvas groups' answer.
 */
#include "platform/ui/selectable.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"

namespace bq {

bool selectable::is_interactable() const {
  return interactable && is_active_and_enabled() && groups_at(object()).interactable;
}

}  // namespace bq
