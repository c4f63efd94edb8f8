/*
 * Runs fade, colour and fill tweens on a small panel and checks them midway, at their ends and
 * when the target is destroyed or null. The fixture supplies a group, an image and a label as
 * targets, and advancing frames moves the tweens on.
 */
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"
#include "support/WorldFixture.h"

namespace {

using engine::Color;
using engine::Ease;

class UiTweensTest : public testsupport::WorldFixture {
 protected:
  UiTweensTest() {
    canvas = engine::Canvas::Create(*world, "Canvas");
    panel = world->CreateObject("Panel", &canvas->GetObject());
    group = panel->AddComponent<engine::CanvasGroup>();
    image = uitest::AddImage(*world, panel, "Bar", uitest::kMid, {100, 20});
    image->color = {1, 0, 0, 1};
    image->fillMethod = engine::ImageFillMethod::Horizontal;
    text = world->CreateObject("Label", panel)->AddComponent<engine::Text>();
  }
  engine::Canvas* canvas = nullptr;
  engine::Object* panel = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::Image* image = nullptr;
  engine::Text* text = nullptr;
};

TEST_F(UiTweensTest, AnimateAlphaColourAndFillToTheirEnds) {
  engine::Fade(group, group, 0.0f, 1.0).SetEase(Ease::Linear);
  engine::Fade(group, image, 0.5f, 1.0);
  engine::ColorTo(group, text, Color(0, 0, 1, 1), 1.0);
  // Set to empty first, so the fill has a way to go and can be caught between 0 and 1.
  image->fillAmount = 0;
  engine::FillTo(group, image, 1.0f, 1.0).SetEase(Ease::Linear);
  // Thirty frames must fall inside the one-second tweens, and the forty after them must carry all
  // of them past their end.
  Frames(30);
  EXPECT_GT(group->alpha, 0.0f);
  EXPECT_LT(group->alpha, 1.0f);
  EXPECT_GT(image->fillAmount, 0.0f);
  EXPECT_LT(image->fillAmount, 1.0f);
  Frames(40);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  EXPECT_EQ(image->color, Color(1, 0, 0, 0.5f));  // only the alpha moved
  EXPECT_EQ(text->color, Color(0, 0, 1, 1));
  EXPECT_FLOAT_EQ(image->fillAmount, 1.0f);
}

TEST_F(UiTweensTest, DestroyedTargetEndsTheTweenAndNullTargetIsRefused) {
  ExpectError("FillTo Panel Error");
  engine::Tween t = engine::Fade(group, image, 0.0f, 1.0);
  Frames(10);
  EXPECT_TRUE(t.IsActive());
  world->Destroy(&image->GetObject());
  // The tween ends at once, with no frame in between, although the group passed as first argument
  // lives on.
  EXPECT_FALSE(t.IsActive());
  Frames(60);  // the freed image is never written (the sanitizer would catch it)

  // There is no target to name, so the error carries Panel, the object of the first argument. The
  // call still returns a tween, an inactive one.
  engine::Tween none = engine::FillTo(group, nullptr, 1.0f, 1.0);
  EXPECT_FALSE(none.IsActive());
  EXPECT_TRUE(world->GetLog().Contains(engine::LogLevel::Error, "FillTo Panel Error"));
}

}  // namespace
