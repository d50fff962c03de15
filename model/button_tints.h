// The blue the viewer's buttons and panels take while on. The toolkit's 0–255
// numbers go into a float colour as they are, so every channel but red
// saturates when drawn.
#pragma once

#include "platform/core/color.h"

inline constexpr bq::color on_tint{0, 150, 255, 255};
// The tint some toggles write instead (help open, orbiting on): it draws as
// on_tint does, but components and tests read it back as written.
inline constexpr bq::color bright_tint{0, 255, 255, 255};
