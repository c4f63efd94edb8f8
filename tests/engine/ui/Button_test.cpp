/*
 * Clicks a button, directly or through UiInput's Tap, and compares the order in which its
 * listeners ran; the listeners add, remove, throw and destroy while the click is still going on.
 * The last two tests step the world instead and compare the tint of the button's image with its
 * normal and disabled colours. That tint is brought up to date by a step, not at the moment a flag
 * changes.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTestScene.h"
#include "support/WorldFixture.h"

namespace {

using engine::Button;
using engine::Canvas;
using engine::Ref;
using engine::World;

// The base class has made the world by the time this constructor runs, so the scene can be built
// here. Canvas and button are plain pointers to objects of that world and must not be used after a
// step that removes them.
class ButtonTest : public testsupport::WorldFixture {
 protected:
  ButtonTest() {
    canvas = Canvas::Create(*world, "Canvas");
    button =
        uitest::AddButton(*world, &canvas->GetObject(), "Play", uitest::kMid, {200, 100}, nullptr);
  }
  Canvas* canvas = nullptr;
  Button* button = nullptr;
  std::vector<std::string> calls;
};

TEST_F(ButtonTest, ListenerThatRemovesItselfRunsOnceAndTheOthersGoOn) {
  int self = 0;
  // The id exists only after AddListener has returned, so the listener captures the variable by
  // reference; a copy would hold 0.
  self = button->AddListener([&] {
    calls.push_back("self");
    button->RemoveListener(self);
  });
  button->AddListener([&] { calls.push_back("next"); });
  button->Click();
  button->Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "next", "next"}));
}

// Removal and addition differ during a click: a removed listener whose turn has not come is
// skipped at once, while an added one waits for the next click. So the second click runs one
// "added", and the copy made during it has to wait.
TEST_F(ButtonTest, ListenersRemovedOrAddedDuringAClickWaitForItsEnd) {
  int later = 0;
  button->AddListener([&] {
    calls.push_back("first");
    // On the second click this id is already gone, and removing it again changes nothing.
    button->RemoveListener(later);
    button->AddListener([&] { calls.push_back("added"); });
  });
  later = button->AddListener([&] { calls.push_back("later"); });
  button->Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  calls.clear();
  button->Click();  // "first" adds another copy of "added" each time
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));

  calls.clear();
  button->RemoveAllListeners();
  button->AddListener([&] {
    calls.push_back("clear");
    // Emptying the list from inside a click also silences the listeners still to come in that
    // click.
    button->RemoveAllListeners();
  });
  button->AddListener([&] { calls.push_back("after clear"); });
  button->Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"clear"}));
}

TEST_F(ButtonTest, ListenerThatDestroysTheButtonStopsTheClick) {
  // Tells when the object is really gone: the handle is empty after the step, when the plain
  // pointer may no longer be used.
  Ref<Button> handle(button);
  button->AddListener([&] {
    calls.push_back("destroy");
    world->Destroy(&button->GetObject());
  });
  button->AddListener([&] { calls.push_back("after"); });
  // The tap counts as delivered even though the button did not survive it.
  EXPECT_TRUE(world->Get<engine::UiInput>().Tap("Canvas/Play").ok);
  EXPECT_EQ(calls, (std::vector<std::string>{"destroy"}));
  button->Click();  // destroyed, memory still there until the frame ends: nothing runs
  EXPECT_EQ(calls.size(), 1u);
  world->Step();
  EXPECT_FALSE(handle);
  EXPECT_EQ(world->Get<engine::UiInput>().Tap("Canvas/Play").reason, "no such object");
}

TEST_F(ButtonTest, ThrowingListenerIsLoggedAndTheRestRun) {
  ExpectError("Button Play onClick Error");
  button->AddListener([] { throw std::runtime_error("boom"); });
  button->AddListener([&] { calls.push_back("after"); });
  button->Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
  EXPECT_TRUE(world->GetLog().Contains(engine::LogLevel::Error, "Button Play onClick Error"));
  EXPECT_TRUE(world->GetLog().Contains("boom"));
}

TEST_F(ButtonTest, TargetGraphicIsDimmedWhileNotInteractable) {
  auto* image = button->GetComponent<engine::Image>();
  world->Step();
  EXPECT_EQ(image->Tint(), button->normalColor);
  // The group sits on the canvas, above the button, and closes everything below it.
  canvas->GetObject().AddComponent<engine::CanvasGroup>()->interactable = false;
  world->Step();
  EXPECT_EQ(image->Tint(), button->disabledColor);
  // The tint has to reach the colour that is drawn; the image and the group add no fading of their
  // own here.
  EXPECT_FLOAT_EQ(image->EffectiveColor().a, button->disabledColor.a);
}

// The groups above a button are listed once and looked at each frame: flags flipped, groups
// switched off or destroyed, the button moved under another parent all show in the next frame.
TEST_F(ButtonTest, TintFollowsEveryChangeToTheGroupsAbove) {
  auto* image = button->GetComponent<engine::Image>();
  auto* group = canvas->GetObject().AddComponent<engine::CanvasGroup>();
  engine::Object* other = world->CreateObject("Other", &canvas->GetObject());
  auto* otherGroup = other->AddComponent<engine::CanvasGroup>();
  // Closed from the start but only a sibling of the button, so it must have no effect until the
  // button is moved under it.
  otherGroup->interactable = false;
  world->Step();
  EXPECT_EQ(image->Tint(), button->normalColor);
  // Applies one change and allows a single step for it to show. The changes build on each other,
  // so the order of the calls below matters.
  const auto step = [&](const char* what, auto change, const engine::Color& expected) {
    SCOPED_TRACE(what);
    change();
    world->Step();
    EXPECT_EQ(image->Tint(), expected);
  };
  step(
      "flag off", [&] { group->interactable = false; }, button->disabledColor);
  // The flag is still false here: a group that is switched off has no say, whatever its flag.
  step(
      "group disabled", [&] { group->SetEnabled(false); }, button->normalColor);
  step(
      "group enabled", [&] { group->SetEnabled(true); }, button->disabledColor);
  step(
      "group destroyed", [&] { world->Destroy(group); }, button->normalColor);
  step(
      "moved under a closed group", [&] { button->GetObject().SetParent(other); },
      button->disabledColor);
  step(
      "its flag on", [&] { otherGroup->interactable = true; }, button->normalColor);
  // All groups above are open again by now, so the disabled colour can come only from the button's
  // own flag.
  step(
      "own flag off", [&] { button->interactable = false; }, button->disabledColor);
}

}  // namespace
