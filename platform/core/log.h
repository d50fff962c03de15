// The platform log: plain text lines, no levels, no prefixes. Lines are kept so
// tests and the scenario runner can read what was written; echoes send them to
// streams as they arrive (the viewer's log file, and the terminal when asked).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace bq {

class log_book {
 public:
  void write(std::string_view line);
  // Lines written since the last take, oldest first.
  std::vector<std::string> take();
  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }
  // Also writes each line to `f`, flushed, so a log file is whole up to a crash.
  void echo_to(std::FILE* f) { echoes_.push_back(f); }
  void stop_echoes() { echoes_.clear(); }
  // A long-running viewer only echoes; tests and the runner keep lines to read back.
  void keep_lines(bool keep) { keep_ = keep; }

 private:
  std::vector<std::string> lines_;
  std::vector<std::FILE*> echoes_;
  bool keep_ = true;
};

// The process-wide log that components write to.
log_book& platform_log();
void log(std::string_view line);
void log(float value);
void log(double value);
void log(int value);

// Shortest text that reads back as the same float ("0.5", "12", "0.016666668").
std::string format_number(float v);
std::string format_number(double v);

}  // namespace bq
