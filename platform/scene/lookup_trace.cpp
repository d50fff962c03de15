/*
 * Appends failed lookups to one process-wide list, copying the viewed names into strings that
 * outlive the call.
 */
#include "platform/scene/lookup_trace.h"

namespace bq {

void lookup_trace::note(missing_lookup m) {
  if (keep_) stops_.push_back(std::move(m));
}

std::vector<missing_lookup> lookup_trace::take() {
  std::vector<missing_lookup> out;
  // The swap leaves stops_ empty, so the next take returns only later stops.
  out.swap(stops_);
  return out;
}

lookup_trace& stop_trace() {
  static lookup_trace trace;
  return trace;
}

void note_missing(const component& in, std::string_view operation, std::string_view name,
                  std::string_view wanted) {
  stop_trace().note({std::string(in.class_name()), std::string(operation), std::string(name),
                     std::string(wanted)});
}

}  // namespace bq
