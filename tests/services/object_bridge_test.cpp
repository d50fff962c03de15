/*
 * Checks the bridge that records calls to platform objects instead of making them. A call on a
 * known object is answered with a newly numbered handle, and the bridge keeps both a typed record
 * and a line of text for it. Numbers are given out in call order, so the expected text depends on
 * the exact sequence of calls. Calls on unknown objects are recorded too, but give nothing back.
 */
#include <gtest/gtest.h>

#include "platform/services/recording_bridge.h"

namespace bq {
namespace {

using lines = std::vector<std::string>;

// The calls that share a line of text through the phone's share sheet.
TEST(RecordingBridge, CapturesASequenceOfCallsInOrder) {
  recording_bridge b;
  // This static has a value set beforehand, so reading it gives the string and uses up no object
  // number.
  b.set_static("android.content.Intent", "ACTION_SEND", std::string("android.intent.action.SEND"));
  const std::string intent_class = "android.content.Intent";

  auto action = b.get_static(intent_class, "ACTION_SEND");
  auto intent = b.create(intent_class);
  // The bridge does not know that a method returns its own object: the answer is a fresh handle,
  // object 2, rather than object 1 again.
  auto same = b.call(intent, "setAction", {action});
  b.call(intent, "setType", {std::string("text/plain")});
  b.call(intent, "putExtra", {std::string("android.intent.extra.TEXT"), std::string("Heart")});
  b.call(intent, "putExtra", {std::string("count"), 3});
  b.call(intent, "putExtra", {std::string("urgent"), true});
  auto chooser = b.call_static(intent_class, "createChooser", {intent, std::string("Share")});
  // No value was set for this static, so the bridge makes up an object for it, number 8.
  auto activity = b.get_static("org.bellquist.viewer.MainActivity", "currentActivity");
  // get_static returns a variant, and std::get throws if it holds something other than a handle.
  auto window = b.get_field(std::get<object_handle>(activity), "mWindow");
  EXPECT_TRUE(b.start_activity(chooser));

  EXPECT_EQ(b.call_lines(),
            (lines{
                R"(android.content.Intent.ACTION_SEND -> "android.intent.action.SEND")",
                R"(new android.content.Intent() -> object 1)",
                R"(object 1.setAction("android.intent.action.SEND") -> object 2)",
                R"(object 1.setType("text/plain") -> object 3)",
                R"(object 1.putExtra("android.intent.extra.TEXT", "Heart") -> object 4)",
                R"(object 1.putExtra("count", 3) -> object 5)",
                R"(object 1.putExtra("urgent", true) -> object 6)",
                R"(android.content.Intent.createChooser(object 1, "Share") -> object 7)",
                R"(org.bellquist.viewer.MainActivity.currentActivity -> object 8)",
                R"(object 8.mWindow -> object 9)",
                R"(start activity object 7 -> true)",
            }));

  // Each handle leads back to where it came from.
  EXPECT_EQ(b.origin(intent), "object 1 of class android.content.Intent");
  // An origin names the direct source only; object 1 has to be looked up in turn to follow the
  // chain further.
  EXPECT_EQ(b.origin(same), "object 2 returned by setAction on object 1");
  EXPECT_EQ(b.origin(chooser), "object 7 returned by android.content.Intent.createChooser");
  EXPECT_EQ(b.origin(std::get<object_handle>(activity)),
            "object 8 read from org.bellquist.viewer.MainActivity.currentActivity");
  EXPECT_EQ(b.origin(std::get<object_handle>(window)), "object 9 read from object 8.mWindow");

  // The records keep the arguments as values, not only as text.
  ASSERT_EQ(b.calls().size(), 11u);
  // Records count from 0 in call order, static reads and creation included: index 4 is the first
  // putExtra and index 7 is createChooser.
  EXPECT_EQ(b.calls()[4].args,
            (bridge_args{std::string("android.intent.extra.TEXT"), std::string("Heart")}));
  EXPECT_EQ(b.calls()[7].args, (bridge_args{intent, std::string("Share")}));
}

TEST(RecordingBridge, ObjectsItNeverMadeGiveNothing) {
  recording_bridge b;
  object_handle null;
  // A handle can be built from any number, so the bridge has to check that it gave the number out
  // itself.
  object_handle stranger{42};
  EXPECT_FALSE(b.call(null, "toString"));
  EXPECT_FALSE(b.call(stranger, "toString"));
  // A field read on an unknown object gives an empty value, whereas a method call gives a null
  // handle; the recorded lines below show the same difference.
  EXPECT_EQ(b.get_field(stranger, "size"), bridge_value());
  EXPECT_FALSE(b.start_activity(null));
  EXPECT_EQ(b.origin(stranger), "no object");
  EXPECT_EQ(b.call_lines(), (lines{"null.toString() -> null", "object 42.toString() -> null",
                                   "object 42.size -> nothing", "start activity null -> false"}));
}

TEST(BridgeValues, DescribeEachKind) {
  EXPECT_EQ(describe(bridge_value()), "nothing");
  // Strings are quoted and escaped, so a line break in an argument cannot split a recorded line.
  EXPECT_EQ(describe(bridge_value(std::string("say \"hi\"\n"))), R"("say \"hi\"\n")");
  EXPECT_EQ(describe(bridge_value(-7)), "-7");
  EXPECT_EQ(describe(bridge_value(false)), "false");
  EXPECT_EQ(describe(bridge_value(object_handle{3})), "object 3");
  // A null handle is still a value of the handle type, so it reads differently from the empty
  // value above.
  EXPECT_EQ(describe(bridge_value(object_handle{})), "null");
}

}  // namespace
}  // namespace bq
