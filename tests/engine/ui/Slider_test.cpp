/*
 * Drives a slider and a toggle through their setters and through pointer input, then checks the
 * values, the drawn parts and what listeners hear. The fixture puts a 400 by 40 slider in the
 * middle of a canvas and gathers its change events in a list. Pointer events are queued, so the
 * tests step the world before reading the result, while Tap acts at once.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestScene.h"
#include "support/WorldFixture.h"

namespace {

using engine::Slider;
using engine::Toggle;

class SliderTest : public testsupport::WorldFixture {
 protected:
  SliderTest() {
    canvas = engine::Canvas::Create(*world, "Canvas");
    engine::Object* o = world->CreateObject("Volume", &canvas->GetObject());
    uitest::PlaceAt(o, uitest::kMid, {400, 40});
    o->AddComponent<engine::Image>();
    slider = o->AddComponent<Slider>();
    slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
  }
  engine::Canvas* canvas = nullptr;
  Slider* slider = nullptr;
  std::vector<float> heard;
};

TEST_F(SliderTest, ValueIsClampedIntoTheRange) {
  ExpectError("Slider Volume Error");
  slider->SetMinValue(10);
  slider->SetMaxValue(20);
  struct Case {
    float set, want;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {{15, 15}, {25, 20}, {-3, 10}, {10, 10}, {20, 20}, {inf, 20}, {-inf, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->Value(), c.want);
  }
  // The last case left the value at 10, and after not-a-number it must still read 10. The log must
  // also hold the error announced at the top.
  slider->SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(slider->Value(), 10);
  EXPECT_TRUE(world->GetLog().Contains(engine::LogLevel::Error, "Slider Volume Error"));
}

TEST_F(SliderTest, MovingTheRangePullsTheValueBackAndListenersHearOnlyChanges) {
  slider->SetMaxValue(100);
  slider->SetValue(80);
  slider->SetValue(80);
  slider->SetMaxValue(50);  // value follows the shrinking range
  slider->SetValue(10);
  slider->SetMinValue(20);
  slider->SetMinValue(70);  // bounds crossed: the range is 50..70
  EXPECT_FLOAT_EQ(slider->Value(), 50);
  slider->SetValueWithoutNotify(55);
  // One entry per real change: 80, then 50 as the maximum drops, 10, 20 as the minimum rises, and
  // 50 when the crossed bounds lift 20 to the new lower end. The repeated 80 and the silent 55 add
  // nothing.
  EXPECT_EQ(heard, (std::vector<float>{80, 50, 10, 20, 50}));
  EXPECT_FLOAT_EQ(slider->Value(), 55);
}

TEST_F(SliderTest, FillFollowsTheValueAndDraggingSetsIt) {
  engine::Object* area = world->CreateObject("Fill Area", &slider->GetObject());
  // The area is stretched over the whole slider, so the fill's anchors read as fractions of the
  // track.
  area->GetTransform().SetAnchors({0, 0}, {1, 1});
  area->GetTransform().SetSizeDelta({0, 0});
  engine::Object* fill = world->CreateObject("Fill", area);
  fill->GetTransform().SetSizeDelta({0, 0});
  slider->fillRect = fill;
  slider->SetMaxValue(10);
  slider->SetValue(2.5f);
  // 2.5 in a range of 0 to 10 is a quarter: the right anchor moves to 0.25 and the left one stays
  // put.
  EXPECT_FLOAT_EQ(fill->GetTransform().AnchorMin().x, 0);
  EXPECT_FLOAT_EQ(fill->GetTransform().AnchorMax().x, 0.25f);

  // The track runs from x = 340 to 740.
  auto& input = world->Get<engine::UiInput>();
  input.PointerDown({440, 960});
  input.PointerDrag({640, 960});
  world->Step();
  // (640 - 340) / 400 is 0.75 of the track, so 7.5 of 10.
  EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
  // A drag far past the right end stops at the maximum.
  input.PointerDrag({2000, 960});
  input.PointerUp({2000, 960});
  world->Step();
  EXPECT_FLOAT_EQ(slider->Value(), 10);
  EXPECT_FLOAT_EQ(fill->GetTransform().AnchorMax().x, 1);

  // A press at the left end would mean 0, so an unchanged 10 shows that the press was ignored.
  slider->interactable = false;
  input.PointerDown({340, 960});
  world->Step();
  EXPECT_FLOAT_EQ(slider->Value(), 10);
}

TEST_F(SliderTest, ToggleFlipsOnTapAndShowsItsGraphicOnlyWhileOn) {
  engine::Image* box =
      uitest::AddImage(*world, &canvas->GetObject(), "Sound", {200, 200}, {80, 80});
  engine::Image* check = uitest::AddImage(*world, &box->GetObject(), "Check", {200, 200}, {60, 60});
  auto* toggle = box->GetObject().AddComponent<Toggle>();
  toggle->graphic = check;
  std::vector<bool> states;
  toggle->onValueChanged.AddListener([&](bool on) { states.push_back(on); });
  auto& input = world->Get<engine::UiInput>();
  EXPECT_TRUE(input.Tap("Canvas/Sound").ok);
  // The first tap turns it off, so a new toggle starts on.
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FLOAT_EQ(check->EffectiveColor().a, 0);
  EXPECT_TRUE(input.Tap("Canvas/Sound/Check").ok);  // the check mark is part of the toggle
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_FLOAT_EQ(check->EffectiveColor().a, 1);
  toggle->SetIsOn(true);
  toggle->interactable = false;
  EXPECT_EQ(input.Tap("Canvas/Sound").reason, "not interactable");
  // Setting it on while already on is silent, and so is the refused tap, which leaves just the two
  // flips.
  EXPECT_EQ(states, (std::vector<bool>{false, true}));
}

}  // namespace
