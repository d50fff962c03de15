// An object bridge with nothing behind it: it records every call with its
// arguments, in order, and answers with new handles a test can follow back to
// where they came from. Static constants can be given values beforehand.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/object_bridge.h"

namespace bq {

enum class bridge_op { create, call, call_static, get_static, get_field, start_activity };

struct bridge_call {
  bridge_op op = bridge_op::create;
  std::string class_name;  // create, call_static, get_static
  object_handle target;    // call, get_field, start_activity
  std::string member;      // the method or field
  bridge_args args;
  bridge_value result;
  bool operator==(const bridge_call&) const = default;
};

// One line per call:
//   new android.content.Intent("android.intent.action.SEND") -> object 1
//   object 1.putExtra("android.intent.extra.TEXT", "Heart") -> object 2
//   android.content.Intent.ACTION_SEND -> "android.intent.action.SEND"
//   start activity object 3 -> true
std::string describe(const bridge_call& c);

class recording_bridge : public object_bridge {
 public:
  object_handle create(std::string_view class_name, const bridge_args& args = {}) override;
  object_handle call(object_handle target, std::string_view method,
                     const bridge_args& args = {}) override;
  object_handle call_static(std::string_view class_name, std::string_view method,
                            const bridge_args& args = {}) override;
  bridge_value get_static(std::string_view class_name, std::string_view field) override;
  bridge_value get_field(object_handle target, std::string_view field) override;
  bool start_activity(object_handle intent) override;

  const std::vector<bridge_call>& calls() const { return calls_; }
  // The calls as describe() writes them.
  std::vector<std::string> call_lines() const;
  // Where a handle came from: "object 1 of class android.content.Intent",
  // "object 2 returned by putExtra on object 1", "object 3 read from
  // org.bellquist.viewer.MainActivity.currentActivity", or "no object".
  std::string origin(object_handle h) const;

  // What get_static(class_name, field) answers; without one it answers a new object.
  void set_static(std::string class_name, std::string field, bridge_value v);

 private:
  bool known(object_handle h) const { return h && h.id <= origins_.size(); }
  object_handle make(std::string origin);
  bridge_value record(bridge_call c);

  std::vector<bridge_call> calls_;
  std::vector<std::string> origins_;  // by id - 1
  std::map<std::pair<std::string, std::string>, bridge_value> statics_;
};

}  // namespace bq
