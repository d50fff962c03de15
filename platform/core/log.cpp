/*
 * Every log overload ends in write on one process-wide book; numbers first become text through
 * format_number.
 */
#include "platform/core/log.h"

#include <charconv>
#include <cmath>

namespace bq {

void log_book::write(std::string_view line) {
  // Turning keep_ off stops the storing only; echoes still get the line.
  if (keep_) lines_.emplace_back(line);
  for (std::FILE* f : echoes_) {
    std::fwrite(line.data(), 1, line.size(), f);
    std::fputc('\n', f);
    std::fflush(f);
  }
}

std::vector<std::string> log_book::take() {
  std::vector<std::string> out;
  // The swap leaves lines_ empty, so the next take returns only newer lines.
  out.swap(lines_);
  return out;
}

log_book& platform_log() {
  // Built on first use, so static initialisers elsewhere can already log.
  static log_book book;
  return book;
}

void log(std::string_view line) { platform_log().write(line); }
void log(float value) { platform_log().write(format_number(value)); }
void log(double value) { platform_log().write(format_number(value)); }
void log(int value) { platform_log().write(std::to_string(value)); }

template <class T>
static std::string shortest(T v) {
  // to_chars would spell these "nan" and "inf".
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string format_number(float v) { return shortest(v); }
std::string format_number(double v) { return shortest(v); }

}  // namespace bq
