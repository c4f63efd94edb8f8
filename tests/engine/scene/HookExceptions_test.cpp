// Every kind of code the engine calls on a game's behalf, each throwing a value that is not a
// std::exception: the throw becomes one error line naming the hook and the frame goes on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiTestScene.h"
#include "support/WorldFixture.h"

namespace {

using engine::Component;
using engine::Object;
using engine::World;

// Sits on the host object as the measure that frames go on: its count must grow by one for each
// step even when another hook throws.
struct Counter : Component {
  int updates = 0;
  void Update() override { ++updates; }
};

struct ThrowsInUpdate : Component {
  void Update() override { throw 42; }
};

struct ThrowsOnClick : Component, engine::PointerHandler {
  void OnPointerClick(const engine::PointerEvent&) override { throw 42; }
};

// The throw comes after the wait, so it happens when a later frame resumes the routine and not
// inside StartRoutine.
engine::Routine ThrowAfterAFrame() {
  co_await engine::NextFrame();
  throw 42;
}

using HookExceptionsTest = testsupport::WorldFixture;

TEST_F(HookExceptionsTest, ANonStandardThrowFromAnyHookIsLoggedAndTheFrameGoesOn) {
  struct Case {
    // Matched as a piece of the log, so it must carry the hook's name as well as the text for an
    // unknown exception.
    const char* line;  // the error line expected
    std::function<void(World&, Component& host)> arm;
  };
  const std::vector<Case> cases = {
      {"Update thrower Error : unknown exception.",
       [](World& w, Component&) { w.CreateObject("thrower")->AddComponent<ThrowsInUpdate>(); }},
      {"Instantiate Error : unknown exception.",
       [](World& w, Component&) {
         // The throw happens inside Instantiate itself, which must turn it into a null result for
         // its caller.
         w.RegisterTemplate("Bad", [](World&, Object*) -> Object* { throw 42; });
         EXPECT_EQ(w.Instantiate("Bad"), nullptr);
       }},
      {"Routine Bad Error : unknown exception.",
       [](World&, Component& host) { host.StartRoutine("Bad", ThrowAfterAFrame()); }},
      {"Invoke Late Error : unknown exception.",
       [](World&, Component& host) { host.Invoke("Late", 0.1, [] { throw 42; }); }},
      {"Tween OnComplete host Error : unknown exception.",
       [](World&, Component& host) {
         // Here the setter is harmless and only the completion callback throws, while the next
         // case throws from the setter; the two give different error lines.
         engine::To(
             &host, &host, [] { return 0.0f; }, [](float) {}, 1.0f, 0.1)
             .OnComplete([] { throw 42; });
       }},
      {"Tween host Error : unknown exception.",
       [](World&, Component& host) {
         engine::To(
             &host, &host, [] { return 0.0f; }, [](float) { throw 42; }, 1.0f, 0.1);
       }},
      {"OnPointerClick Target Error : unknown exception.",
       [](World& w, Component&) {
         auto* canvas = engine::Canvas::Create(w, "Canvas");
         engine::Image* image =
             uitest::AddImage(w, &canvas->GetObject(), "Target", uitest::kMid, {200, 100});
         image->GetObject().AddComponent<ThrowsOnClick>();
         // This frame runs while the case is still being armed, so the host has already counted
         // one update before the measured steps begin.
         w.Step();
         EXPECT_TRUE(w.Get<engine::UiInput>().Tap("Canvas/Target").ok);
       }},
      {"Button Play onClick Error : unknown exception.",
       [](World& w, Component&) {
         auto* canvas = engine::Canvas::Create(w, "Canvas");
         engine::Button* button =
             uitest::AddButton(w, &canvas->GetObject(), "Play", uitest::kMid, {200, 100}, nullptr);
         // Click calls the listener directly, so this error is logged before the measured frames
         // start.
         button->AddListener([] { throw 42; });
         button->Click();
       }},
  };
  for (const Case& c : cases) {
    MakeWorld();  // a fresh world for each hook
    ExpectError(c.line);
    auto* host = world->CreateObject("host")->AddComponent<Counter>();
    c.arm(*world, *host);
    // Read after arming because the click case steps the world by itself; the difference then
    // stays 30 for every case.
    const int before = host->updates;
    // Thirty frames leave time for the 0.1 second call and tweens to come due, and show that the
    // world keeps running after the throw.
    for (int i = 0; i < 30; ++i) EXPECT_NO_THROW(world->Step()) << c.line;
    EXPECT_TRUE(world->GetLog().Contains(engine::LogLevel::Error, c.line)) << c.line;
    EXPECT_EQ(host->updates - before, 30) << c.line;
  }
}

}  // namespace
