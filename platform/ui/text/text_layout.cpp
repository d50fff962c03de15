#include "platform/ui/text/text_layout.h"

#include <algorithm>
#include <cmath>

namespace bq {

namespace {

// Widths are sums of fractional advances; a line that fits exactly must not
// break because of rounding.
constexpr float fit_slack = 1e-3f;

bool is_space(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

bool is_cjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x2FDF) ||  // radicals
         (c >= 0x3000 && c <= 0x30FF) ||  // CJK punctuation, kana
         (c >= 0x3100 && c <= 0x312F) ||  // bopomofo
         (c >= 0x3400 && c <= 0x4DBF) ||  // extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||  // unified ideographs
         (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
         (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
         (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

// Closing punctuation stays on the line of the character before it, opening
// punctuation on the line of the character after it.
bool no_break_before(char32_t c) {
  static constexpr std::u32string_view closers =
      U"、。，．：；？！）」』】〕〉》〗〙〛ー々〜・！），．：；？］｝,.:;?!)]}";
  return closers.find(c) != std::u32string_view::npos;
}
bool no_break_after(char32_t c) {
  static constexpr std::u32string_view openers = U"（「『【〔〈《〖〘〚［｛([{";
  return openers.find(c) != std::u32string_view::npos;
}

// The glyphs of one cluster: the unit lines break between.
struct unit {
  size_t first = 0, end = 0;  // glyph range
  char32_t lead = 0;          // the cluster's first code point
  float width = 0;
};

struct line {
  size_t first = 0, end = 0;  // unit range, without the line feed that ends it
  float width = 0;            // without trailing spaces
};

std::vector<unit> units_of(std::u32string_view text, std::span<const layout_glyph> glyphs) {
  std::vector<unit> units;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    if (units.empty() || glyphs[i].cluster != glyphs[units.back().first].cluster) {
      char32_t lead = glyphs[i].cluster < text.size() ? text[glyphs[i].cluster] : 0;
      units.push_back({i, i, lead, 0});
    }
    units.back().end = i + 1;
    units.back().width += glyphs[i].advance;
  }
  return units;
}

bool may_break_before(const unit& before, const unit& u) {
  if (is_space(u.lead)) return false;
  if (is_space(before.lead)) return true;
  return (is_cjk(before.lead) || is_cjk(u.lead)) && !no_break_before(u.lead) &&
         !no_break_after(before.lead);
}

std::vector<line> break_lines(const std::vector<unit>& units, const text_box& box) {
  std::vector<line> lines;
  size_t start = 0, last_break = 0;  // a break at the line's start is no break
  float x = 0;
  for (size_t k = 0; k < units.size(); ++k) {
    const unit& u = units[k];
    if (u.lead == '\n') {
      lines.push_back({start, k});
      start = last_break = k + 1;
      x = 0;
      continue;
    }
    if (k > start && may_break_before(units[k - 1], u)) last_break = k;
    if (box.wrap && k > start && !is_space(u.lead) && x + u.width > box.area.width + fit_slack) {
      size_t at = last_break > start ? last_break : k;  // no break found: cut the word
      lines.push_back({start, at});
      start = last_break = at;
      x = 0;
      for (size_t j = at; j < k; ++j) x += units[j].width;
    }
    x += u.width;
  }
  lines.push_back({start, units.size()});
  for (auto& l : lines) {
    size_t end = l.end;
    while (end > l.first && is_space(units[end - 1].lead)) --end;
    for (size_t j = l.first; j < end; ++j) l.width += units[j].width;
  }
  return lines;
}

}  // namespace

laid_out_text layout_glyphs(std::u32string_view text, std::span<const layout_glyph> glyphs,
                            const line_metrics& metrics, const text_box& box) {
  std::vector<unit> units = units_of(text, glyphs);
  std::vector<line> lines = break_lines(units, box);

  const rect& area = box.area;
  alignment_point align = alignment_of(box.alignment);
  float pitch = metrics.line_height * box.line_spacing;
  float block = pitch * static_cast<float>(lines.size());
  float top = area.y + block + (area.height - block) * align.y;
  // Any gap between the glyphs' extent and the line height is shared above and below.
  float above = (metrics.line_height - (metrics.ascender - metrics.descender)) * 0.5f;

  laid_out_text out;
  out.lines = static_cast<int>(lines.size());
  float left = 1e30f, right = -1e30f;
  for (size_t i = 0; i < lines.size(); ++i) {
    const line& l = lines[i];
    float x0 = std::round(area.x + (area.width - l.width) * align.x);
    float baseline = std::round(top - pitch * static_cast<float>(i) - above - metrics.ascender);
    left = std::min(left, x0);
    right = std::max(right, x0 + l.width);

    float pen = x0;
    for (size_t k = l.first; k < l.end; ++k) {
      for (size_t g = units[k].first; g < units[k].end; ++g) {
        const layout_glyph& glyph = glyphs[g];
        if (glyph.bitmap.width > 0 && glyph.bitmap.height > 0) {
          rect screen = glyph.bitmap;
          screen.x += std::round(pen + glyph.offset.x);
          screen.y += baseline + std::round(glyph.offset.y);
          out.quads.push_back({screen, glyph.uv});
        }
        pen += glyph.advance;
      }
    }
  }
  out.bounds = {left, top - block, right - left, block};
  return out;
}

}  // namespace bq
