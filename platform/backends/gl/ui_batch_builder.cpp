/*
 * Walks the scene's graphics in draw order and writes the visible ones into a ui_batch in three
 * steps: collect items and lay out labels, refresh layouts made stale by atlas growth, then emit
 * quads. Quads wait until the end because a late label can change the uvs of earlier ones. Layouts
 * live in layouts_ between builds, and items point into that map.
 */
#include "platform/backends/gl/ui_batch_builder.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/backends/gl/ui_sprite_geometry.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_system.h"

namespace bq {

namespace {

bool same_box(const text_box& a, const text_box& b) {
  return a.area == b.area && a.alignment == b.alignment && a.wrap == b.wrap &&
         a.line_spacing == b.line_spacing;
}

// The screen cut down to the rectangles of the enabled masks above the graphic;
// a mask clips what is below it, not its own object.
ui_clip clip_of(const graphic& g, ui_clip clip) {
  for (auto* at = g.object().parent(); at && !clip.empty(); at = at->parent()) {
    auto* mask = at->get_component<rect_mask>();
    if (!mask || !mask->enabled) continue;
    // An enabled mask whose object has no rect_transform clips nothing.
    if (auto* r = at->get_component<rect_transform>())
      clip = clip.intersect(ui_clip::covering(r->world_rect()));
  }
  return clip;
}

}  // namespace

void ui_batch_builder::lay_out(label_layout& l, std::vector<std::string>& problems) {
  std::string error;
  l.laid_out = text_->layout(l.text, l.family, l.pixel_size, l.box, error);
  if (!error.empty()) problems.push_back("label \"" + l.text + "\": " + error);
}

ui_batch_builder::label_layout& ui_batch_builder::layout_of(const text_label& l, float scale,
                                                            std::vector<std::string>& problems) {
  const std::string& family = l.font ? l.font->family : viewer_font_families().front();
  // A font size of 14 at scale 1.5 gives 21 pixels; anything that rounds to 0 becomes 1.
  int pixel_size =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(l.font_size) * scale)));
  text_box box{l.rect_transform()->world_rect(), l.alignment, l.wrap, l.line_spacing};

  // The key is just the label's address, so every input is compared below: a new label at a reused
  // address cannot pick up a foreign layout. References into an unordered_map survive later
  // insertions, which keeps the items' pointers valid.
  label_layout& kept = layouts_[&l];
  kept.used = true;
  bool same = kept.pixel_size == pixel_size && kept.text == l.text && kept.family == family &&
              same_box(kept.box, box) &&
              kept.laid_out.atlas_uv_version == text_->atlas().uv_version();
  if (!same) {
    kept.text = l.text;
    kept.family = family;
    kept.pixel_size = pixel_size;
    kept.box = box;
    lay_out(kept, problems);
  }
  return kept;
}

void ui_batch_builder::add_image(const image& img, const item& it, ui_batch& out) const {
  rect area = img.rect_transform()->world_rect();
  const sprite* sp = img.sprite.get();
  if (!sp || !sp->texture) {
    // The radius is scaled to pixels, then capped: 32 at scale 2 gives 64, but an area of 200 x 80
    // limits it to 40.
    float radius = std::min(corner_radius * it.scale, std::min(area.width, area.height) * 0.5f);
    out.panel(area, it.color, std::max(radius, 0.0f), it.clip);
    return;
  }
  if (img.type == image_type::sliced) {
    for (const sprite_cell& cell : sliced_cells(*sp, area, it.scale))
      out.image(cell.screen, cell.uv, it.color, sp->texture, it.clip);
    return;
  }
  if (img.preserve_aspect)
    area = fit_preserving_aspect(area, sp->size(), img.rect_transform()->pivot());
  out.image(area, sprite_uv(*sp), it.color, sp->texture, it.clip);
}

void ui_batch_builder::build(const scene& s, int width, int height, ui_batch& out,
                             std::vector<std::string>& problems) {
  out.clear();
  items_.clear();
  for (auto& [label, kept] : layouts_) kept.used = false;

  // The engine's UI system keeps the draw order cached; a bare scene gets one now.
  std::optional<draw_order> own;
  // Points at the cached order or at `own`, which is declared outside the branch so that it
  // outlives the loop.
  const draw_order* order = nullptr;
  if (auto* ui = dynamic_cast<const ui_system*>(s.context.ui))
    order = &ui->draw_order();
  else
    order = &own.emplace(s);

  const ui_clip screen{0, 0, width, height};
  for (const graphic* g : order->graphics()) {
    auto* r = g->rect_transform();
    bq::color c = g->drawn_color();
    // Written as a negation so that a NaN alpha is skipped too.
    if (!r || !(c.a > 0)) continue;
    ui_clip clip = clip_of(*g, screen);
    // Fully clipped labels leave before layout, so their kept layouts are dropped below.
    if (clip.empty()) continue;
    auto* cv = g->canvas();
    item it{g, clip, c, cv ? cv->scale() : 1.0f, nullptr};
    if (auto* l = dynamic_cast<const text_label*>(g)) {
      if (l->text.empty()) continue;
      it.layout = &layout_of(*l, it.scale, problems);
    } else if (!dynamic_cast<const image*>(g)) {
      continue;
    }
    items_.push_back(it);
  }
  // Removes layouts of labels that were not laid out in this build, without dereferencing the
  // keys. Each item's layout is marked used, so no item loses its target.
  std::erase_if(layouts_, [](const auto& kv) { return !kv.second.used; });

  // A label laid out before a later one grew the atlas holds stale uvs; its
  // glyphs are in the atlas now, so laying it out again adds nothing.
  for (auto& [label, kept] : layouts_)
    if (kept.laid_out.atlas_uv_version != text_->atlas().uv_version()) lay_out(kept, problems);

  for (const item& it : items_) {
    // The first loop lets through only labels, which always get a layout, and images, so a null
    // layout makes the cast valid.
    if (!it.layout) {
      add_image(static_cast<const image&>(*it.g), it, out);
      continue;
    }
    for (const text_quad& q : it.layout->laid_out.quads)
      out.glyphs(q.screen, q.uv, it.color, it.clip);
  }
}

}  // namespace bq
