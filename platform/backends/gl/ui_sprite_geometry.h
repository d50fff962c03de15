// Where the pieces of a sprite go on screen: the rectangle a sprite keeps its
// aspect ratio in, the uv rectangle of its region, and the nine cells of a
// sliced sprite, whose borders keep their size while the middle stretches.
#pragma once

#include <vector>

#include "platform/core/vec.h"
#include "platform/ui/rect.h"
#include "platform/ui/sprite.h"

namespace bq {

struct sprite_cell {
  rect screen;
  rect uv;  // y at the top edge, as the texture's rows go
};

// The largest rectangle of the sprite's aspect ratio inside `area`; the room
// left over is shared out as the pivot says (0.5 centres it).
rect fit_preserving_aspect(const rect& area, vec2 sprite_size, vec2 pivot);

// The sprite's region as fractions of its texture; the whole texture when the
// region is empty. The sprite must have a texture.
rect sprite_uv(const sprite& s);

// The sprite stretched over `area`, its borders drawn at `scale` pixels per
// sprite pixel. Borders wider than the area together shrink in proportion.
// Cells of no size are left out; without borders it is one cell.
std::vector<sprite_cell> sliced_cells(const sprite& s, const rect& area, float scale);

}  // namespace bq
