/*
 * Turns the font and sprite tables of a scene file into shared assets held in the load's store.
 * Both table readers walk their entries through one helper, which reports malformed ones by JSON
 * pointer and goes on to the next. A sprite also fetches its image through a cache in the same
 * store, then has its rectangle checked against the image and its border against the rectangle. An
 * entry that fails while being read leaves null under its name, which tells a declared but broken
 * asset from an unknown name.
 */
#include "platform/content/ui_assets.h"

#include <stb/stb_image.h>

#include "platform/content/asset_search.h"
#include "platform/content/field_codec.h"

namespace bq {

using nlohmann::json;

namespace {

// The entries of a table that must be an object of objects.
template <class F>
void for_each_entry(const located& table, const char* what, const asset_report& report, F&& f) {
  if (!table.value->is_object()) {
    report(table.pointer,
           std::string("expected an object of ") + what + ", got " + describe_json(*table.value));
    return;
  }
  for (auto& [name, entry] : table.value->items()) {
    located at{&entry, pointer_to(table.pointer, name)};
    if (!entry.is_object()) {
      report(at.pointer, "expected an object, got " + describe_json(entry));
      continue;
    }
    f(name, at);
  }
}

// `problem` must come in empty; on return it is set exactly when the result is null, so the caller
// may test it alone before using the texture. The cache key is the path found, so names that
// resolve to one path share a texture, named after the first.
std::shared_ptr<const texture> load_image(resolve_context& ctx, const std::string& file,
                                          std::string& problem) {
  std::string looked;
  auto found = find_asset(file, ctx.base_dir(), ctx.search_dirs, looked);
  if (found.empty()) {
    problem = "cannot find image " + in_quotes(file) + " (looked in " + looked + ")";
    return nullptr;
  }
  auto& images = ctx.store<ui_assets>().images;
  std::string path = found.string();
  // A null entry records an earlier decoding failure: the file is not decoded again, and this
  // message lacks the decoder's reason.
  if (auto it = images.find(path); it != images.end()) {
    if (!it->second) problem = "cannot read image " + in_quotes(file);
    return it->second;
  }
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  std::shared_ptr<const texture> image;
  if (pixels) {
    auto t = std::make_shared<texture>();
    t->name = file;
    t->width = w;
    t->height = h;
    // The 4 passed to stbi_load forces four bytes per pixel, matching color32: a 2 x 3 image
    // copies 6 elements from 24 bytes.
    t->pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    std::copy_n(reinterpret_cast<const color32*>(pixels), t->pixels.size(), t->pixels.data());
    stbi_image_free(pixels);
    image = std::move(t);
  } else {
    const char* why = stbi_failure_reason();
    problem = "cannot read image " + in_quotes(file) + (why ? std::string(": ") + why : "");
  }
  images.emplace(path, image);
  return image;
}

// Touching the edge is allowed: in a 64 wide image, x = 48 with width 16 passes, width 17 fails.
std::string check_region(const rect& r, const texture& image) {
  if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.x + r.width > image.width ||
      r.y + r.height > image.height)
    return "the rectangle must lie inside the " + std::to_string(image.width) + " x " +
           std::to_string(image.height) + " image";
  return {};
}

// x and z share the width, y and w the height: 20 and 12 just fit a 32 wide sprite.
std::string check_border(vec4 b, const rect& r) {
  if (b.x < 0 || b.y < 0 || b.z < 0 || b.w < 0) return "borders cannot be negative";
  if (b.x + b.z > r.width || b.y + b.w > r.height) return "the borders are wider than the sprite";
  return {};
}

}  // namespace

void read_font_table(const located& table, resolve_context& ctx, const asset_report& report) {
  auto& fonts = ctx.store<ui_assets>().fonts;
  for_each_entry(table, "fonts", report, [&](const std::string& name, const located& at) {
    auto f = std::make_shared<font>();
    f->name = name;
    bool ok = true;
    for (auto& [key, value] : at.value->items()) {
      std::string where = pointer_to(at.pointer, key);
      std::string* target = key == "family" ? &f->family : key == "style" ? &f->style : nullptr;
      if (!target) {
        // Leaves `ok` set, so the font stays usable.
        report(where, "unknown key " + in_quotes(key));
      } else if (auto problem = read_value(value, *target); !problem.empty()) {
        report(where, problem);
        ok = false;
      }
    }
    if (ok && f->family.empty()) {
      report(at.pointer, "a font needs a \"family\"");
      ok = false;
    }
    fonts[name] = ok ? std::move(f) : nullptr;
  });
}

void read_sprite_table(const located& table, resolve_context& ctx, const asset_report& report) {
  auto& sprites = ctx.store<ui_assets>().sprites;
  for_each_entry(table, "sprites", report, [&](const std::string& name, const located& at) {
    auto s = std::make_shared<sprite>();
    s->name = name;
    // The values are only collected at first, because each check needs an earlier result, whatever
    // order the keys come in.
    const json* file = nullptr;
    const json *region = nullptr, *border = nullptr;
    for (auto& [key, value] : at.value->items()) {
      if (key == "file")
        file = &value;
      else if (key == "rect")
        region = &value;
      else if (key == "border")
        border = &value;
      else
        report(pointer_to(at.pointer, key), "unknown key " + in_quotes(key));
    }
    // Set before any check, so that every early return below leaves the name declared but null.
    sprites[name] = nullptr;
    if (!file) {
      report(at.pointer, "a sprite needs a \"file\"");
      return;
    }
    std::string problem = read_value(*file, s->file);
    if (problem.empty()) s->texture = load_image(ctx, s->file, problem);
    if (!problem.empty()) {
      report(pointer_to(at.pointer, "file"), problem);
      return;
    }
    s->region = {0, 0, static_cast<float>(s->texture->width),
                 static_cast<float>(s->texture->height)};
    if (region) {
      vec4 r;
      problem = field_codec<vec4>::read(*region, r, ctx);
      if (problem.empty()) {
        s->region = {r.x, r.y, r.z, r.w};
        problem = check_region(s->region, *s->texture);
      }
      if (!problem.empty()) {
        report(pointer_to(at.pointer, "rect"), problem);
        return;
      }
    }
    if (border) {
      problem = field_codec<vec4>::read(*border, s->border, ctx);
      if (problem.empty()) problem = check_border(s->border, s->region);
      if (!problem.empty()) {
        report(pointer_to(at.pointer, "border"), problem);
        return;
      }
    }
    sprites[name] = std::move(s);
  });
}

}  // namespace bq
