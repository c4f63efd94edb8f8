/*
 * Checks that the simulated Java bridge records each static call and picks its answer in a fixed
 * order: handler, then scripted result, then an empty string.
 */
#include "sdk/bridge/JavaBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "support/WorldFixture.h"

namespace {

using sdk::JavaBridge;

using JavaBridgeTest = testsupport::WorldFixture;

TEST_F(JavaBridgeTest, RecordsCallsAndAnswersWithHandlerThenResultThenEmpty) {
  auto& bridge = world->Get<JavaBridge>();
  EXPECT_EQ(bridge.CallStatic("a.B", "unknown", {"x"}), "");

  bridge.SetResult("a.B", "m", "scripted");
  EXPECT_EQ(bridge.CallStatic("a.B", "m"), "scripted");
  EXPECT_EQ(bridge.CallStatic("a.C", "m"), "") << "results are per class and method";

  bridge.SetHandler("a.B", "m", [](const std::vector<std::string>& args) {
    return args.empty() ? std::string("none") : args[0] + "!";
  });
  EXPECT_EQ(bridge.CallStatic("a.B", "m", {"hi"}), "hi!");
  // An empty function removes the handler. The scripted result was only hidden by it, so it
  // answers again.
  bridge.SetHandler("a.B", "m", {});
  EXPECT_EQ(bridge.CallStatic("a.B", "m"), "scripted");

  // Unanswered calls are recorded too; index 3 is the "hi" call that the handler answered.
  ASSERT_EQ(bridge.Calls().size(), 5u);
  EXPECT_EQ(bridge.Calls()[0].className, "a.B");
  EXPECT_EQ(bridge.Calls()[0].method, "unknown");
  EXPECT_EQ(bridge.Calls()[0].args, (std::vector<std::string>{"x"}));
  EXPECT_EQ(bridge.Calls()[3].args, (std::vector<std::string>{"hi"}));
}

}  // namespace
