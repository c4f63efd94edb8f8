#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/ui/UiTestScene.h"
#include "support/WorldFixture.h"

namespace {

using engine::Image;
using engine::ImageFillMethod;
using engine::Vec2;

TEST(Image, FillFractionIsClampedAndIgnoredWithoutAFillMethod) {
  Image image;
  image.fillAmount = 0.3f;
  EXPECT_FLOAT_EQ(image.FillFraction(), 1.0f);
  image.fillMethod = ImageFillMethod::Radial360;
  struct Case {
    float amount, want;
  };
  for (Case c : {Case{0.3f, 0.3f}, Case{-1, 0}, Case{2, 1}, Case{std::nanf(""), 0}}) {
    image.fillAmount = c.amount;
    EXPECT_FLOAT_EQ(image.FillFraction(), c.want) << c.amount;
  }
}

using ImageTest = testsupport::WorldFixture;

TEST_F(ImageTest, NativeSizeAndPreservedAspect) {
  engine::Canvas* canvas = engine::Canvas::Create(*world, "Canvas");
  Image* image = uitest::AddImage(*world, &canvas->GetObject(), "Icon", {500, 500}, {300, 100});
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->size = {50, 100};
  image->SetNativeSize();  // no sprite: nothing changes
  EXPECT_EQ(image->GetTransform().SizeDelta(), Vec2(300, 100));
  image->sprite = sprite;

  Vec2 lo, hi;
  image->DrawRect(lo, hi);
  EXPECT_EQ(lo, Vec2(350, 450));
  image->preserveAspect = true;
  image->DrawRect(lo, hi);  // a 1:2 sprite in a 3:1 box: 50 × 100, centred
  EXPECT_EQ(lo, Vec2(475, 450));
  EXPECT_EQ(hi, Vec2(525, 550));

  image->GetTransform().SetAnchors({0, 0}, {1, 0});
  image->SetNativeSize();
  EXPECT_EQ(image->GetTransform().AnchorMax(), Vec2(0, 0));
  EXPECT_EQ(image->GetTransform().RectSize(), Vec2(50, 100));
}

}  // namespace
