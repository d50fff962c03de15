// The fonts and sprites a scene file declares in its top-level "fonts" and
// "sprites" tables, kept in the load's store so that fields can name them.
// Each image file is read once per load, however many sprites are cut from it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/content/object_plan.h"
#include "platform/content/resolve_context.h"
#include "platform/render/texture.h"
#include "platform/ui/font.h"
#include "platform/ui/sprite.h"

namespace bq {

struct ui_assets {
  // A name whose entry had problems maps to null: fields naming it stay empty
  // without a second error.
  std::map<std::string, std::shared_ptr<const font>, std::less<>> fonts;
  std::map<std::string, std::shared_ptr<const sprite>, std::less<>> sprites;
  std::map<std::string, std::shared_ptr<const texture>> images;  // by path
};

using asset_report = std::function<void(const std::string& pointer, std::string message)>;

// {"Body": {"family": "Noto Sans", "style": "Bold"}}; style defaults to "Regular".
void read_font_table(const located& table, resolve_context& ctx, const asset_report& report);
// {"Panel": {"file": "ui/panel.png", "rect": [x, y, w, h], "border": [l, b, r, t]}};
// the rectangle (from the image's top left) defaults to the whole image.
void read_sprite_table(const located& table, resolve_context& ctx, const asset_report& report);

}  // namespace bq
