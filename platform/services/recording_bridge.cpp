/*
 * Answers object calls from memory and logs them. Each operation works out its answer first (a new
 * handle, a preset static value, an empty result or a yes or no), then hands the finished
 * bridge_call to record(), which appends it to calls_. A handle's id is its place in origins_
 * counted from 1, so known() needs only a bounds check and origin() a plain lookup. Nothing is
 * removed from either list, so a handle given out stays known as long as the bridge lives.
 */
#include "platform/services/recording_bridge.h"

namespace bq {

namespace {

std::string argument_list(const bridge_args& args) {
  std::string s = "(";
  // The separator goes before each argument but the first, so an empty list gives "()".
  for (std::size_t i = 0; i < args.size(); ++i) s += (i ? ", " : "") + describe(args[i]);
  return s + ")";
}

// Wrapping the handle in a bridge_value gives a target the same text as a handle among the
// arguments.
std::string target_text(object_handle h) { return describe(bridge_value(h)); }

}  // namespace

std::string describe(const bridge_call& c) {
  std::string s;
  switch (c.op) {
    case bridge_op::create:
      s = "new " + c.class_name + argument_list(c.args);
      break;
    case bridge_op::call:
      s = target_text(c.target) + "." + c.member + argument_list(c.args);
      break;
    case bridge_op::call_static:
      s = c.class_name + "." + c.member + argument_list(c.args);
      break;
    case bridge_op::get_static:
      s = c.class_name + "." + c.member;
      break;
    case bridge_op::get_field:
      s = target_text(c.target) + "." + c.member;
      break;
    case bridge_op::start_activity:
      s = "start activity " + target_text(c.target);
      break;
  }
  return s + " -> " + describe(c.result);
}

// The id is the size after the push: the first origin lands at index 0 and gets id 1, which is why
// origin() reads index id - 1.
object_handle recording_bridge::make(std::string origin) {
  origins_.push_back(std::move(origin));
  return {static_cast<uint32_t>(origins_.size())};
}

// The answer is read back from the stored call because c has been moved from by then.
bridge_value recording_bridge::record(bridge_call c) {
  calls_.push_back(std::move(c));
  return calls_.back().result;
}

object_handle recording_bridge::create(std::string_view class_name, const bridge_args& args) {
  auto h = make("of class " + std::string(class_name));
  record({bridge_op::create, std::string(class_name), {}, {}, args, h});
  return h;
}

object_handle recording_bridge::call(object_handle target, std::string_view method,
                                     const bridge_args& args) {
  object_handle h;
  // A target outside the ids given out so far gets a default handle and adds no origin, but the
  // call is still logged.
  if (known(target)) h = make("returned by " + std::string(method) + " on " + target_text(target));
  record({bridge_op::call, {}, target, std::string(method), args, h});
  return h;
}

object_handle recording_bridge::call_static(std::string_view class_name, std::string_view method,
                                            const bridge_args& args) {
  auto h = make("returned by " + std::string(class_name) + "." + std::string(method));
  record({bridge_op::call_static, std::string(class_name), {}, std::string(method), args, h});
  return h;
}

bridge_value recording_bridge::get_static(std::string_view class_name, std::string_view field) {
  bridge_value v;
  // A preset value wins and uses up no id. Without one each read makes a new object, so reading
  // the same field twice gives two different handles.
  if (auto it = statics_.find(std::pair(std::string(class_name), std::string(field)));
      it != statics_.end())
    v = it->second;
  else
    v = make("read from " + std::string(class_name) + "." + std::string(field));
  return record({bridge_op::get_static, std::string(class_name), {}, std::string(field), {}, v});
}

bridge_value recording_bridge::get_field(object_handle target, std::string_view field) {
  bridge_value v;
  if (known(target)) v = make("read from " + target_text(target) + "." + std::string(field));
  return record({bridge_op::get_field, {}, target, std::string(field), {}, v});
}

bool recording_bridge::start_activity(object_handle intent) {
  bool started = known(intent);
  record({bridge_op::start_activity, {}, intent, {}, {}, started});
  return started;
}

std::vector<std::string> recording_bridge::call_lines() const {
  std::vector<std::string> lines;
  for (auto& c : calls_) lines.push_back(describe(c));
  return lines;
}

std::string recording_bridge::origin(object_handle h) const {
  return known(h) ? target_text(h) + " " + origins_[h.id - 1] : "no object";
}

void recording_bridge::set_static(std::string class_name, std::string field, bridge_value v) {
  statics_[{std::move(class_name), std::move(field)}] = std::move(v);
}

}  // namespace bq
