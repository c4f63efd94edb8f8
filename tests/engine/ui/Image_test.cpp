/*
 * Checks how an image turns its settings into what is drawn: the filled fraction, the rectangle
 * kept to the sprite's proportions, and the choice between a plain sprite look and a picture made
 * of several parts. The first test needs no world; the others place an image on a canvas. The
 * picture test draws into a RecordingPainter and reads back the recorded commands, so it depends
 * on the kind, colour, text and position of each command and not on pixels.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PictureDrawers.h"
#include "engine/ui/UiDrawing.h"
#include "engine/ui/UiTestScene.h"
#include "support/RecordingPainter.h"
#include "support/WorldFixture.h"

namespace {

using engine::Image;
using engine::ImageFillMethod;
using engine::Vec2;

// Without a fill method the image counts as whole whatever fillAmount says, so 0.3 reads as 1.
TEST(Image, FillFractionIsClampedAndIgnoredWithoutAFillMethod) {
  Image image;
  image.fillAmount = 0.3f;
  EXPECT_FLOAT_EQ(image.FillFraction(), 1.0f);
  image.fillMethod = ImageFillMethod::Radial360;
  struct Case {
    float amount, want;
  };
  // Each comparison with NaN is false, so a clamp made of comparisons can let it through; it has
  // to come out as 0, an empty image.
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
  // Without preserveAspect the box is used as it is: 300 × 100 around (500, 500) starts at (350,
  // 450).
  image->DrawRect(lo, hi);
  EXPECT_EQ(lo, Vec2(350, 450));
  image->preserveAspect = true;
  image->DrawRect(lo, hi);  // a 1:2 sprite in a 3:1 box: 50 × 100, centred
  EXPECT_EQ(lo, Vec2(475, 450));
  EXPECT_EQ(hi, Vec2(525, 550));

  // Stretched along the bottom edge, so the width would come from the parent plus the size delta.
  // SetNativeSize has to bring the anchors together first, or the sprite's 50 would be added to
  // the parent's width.
  image->GetTransform().SetAnchors({0, 0}, {1, 0});
  image->SetNativeSize();
  EXPECT_EQ(image->GetTransform().AnchorMax(), Vec2(0, 0));
  EXPECT_EQ(image->GetTransform().RectSize(), Vec2(50, 100));
}

// A coin or banknote look, or a look naming a picture the world has a drawer for, is drawn as
// its picture from the painter's primitives, inside the image's box and faded with it; a cut
// image, a picture nobody registered and the other shapes stay plain sprite looks.
TEST_F(ImageTest, PictureLooksAreDrawnAsPicturesInsideTheirBox) {
  using Kind = testsupport::RecordingPainter::Kind;
  // One look and what is expected of it. A cut image is one with a partial radial fill, and labels
  // lists the texts a picture writes, in drawing order.
  struct Case {
    engine::SpriteShape shape;
    const char* picture;
    bool cut;
    bool drawnAsPicture;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {engine::SpriteShape::Coin, "", false, true, {}},
      {engine::SpriteShape::Banknote, "", false, true, {"$"}},
      {engine::SpriteShape::Coin, "", true, false, {}},
      {engine::SpriteShape::Circle, "", false, false, {}},
      {engine::SpriteShape::RoundRect, "badge", false, true, {"7"}},
      {engine::SpriteShape::RoundRect, "badge", true, false, {}},
      {engine::SpriteShape::RoundRect, "nobody", false, false, {}},
  };
  int index = 0;
  for (const Case& c : cases) {
    // The trace is the row's position in the table, counted from 0.
    SCOPED_TRACE(index++);
    MakeWorld();
    // A picture of several parts spread over the whole box it is given, each times the tint.
    world->Get<engine::PictureDrawers>().Register(
        "badge", [](engine::Painter& painter, Vec2 centre, Vec2 half, const engine::SpriteLook&,
                    engine::Color tint) {
          // A drawer gets the tint as an argument and has to work it into each colour itself,
          // alpha included; otherwise its parts would ignore the image's fading.
          const engine::Color col{0.2f * tint.r, 0.4f * tint.g, 0.9f * tint.b, tint.a};
          painter.FillRect(centre - half, centre + half, col, 4);
          painter.FillCircle(centre + Vec2{half.x * 0.5f, half.y * 0.5f}, half.x * 0.4f, col);
          painter.FillEllipse(centre - Vec2{half.x * 0.5f, 0}, half.x * 0.3f, half.y * 0.2f, col);
          painter.DrawLabel("7", centre, half, col, 0.9f, 0.9f);
        });
    engine::Canvas* canvas = engine::Canvas::Create(*world, "Canvas");
    Image* image = uitest::AddImage(*world, &canvas->GetObject(), "Icon", {500, 500}, {72, 72});
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->look.shape = c.shape;
    sprite->look.picture = c.picture;
    sprite->look.color = {0.96f, 0.77f, 0.09f, 1};
    image->sprite = sprite;
    // Half transparent, which sets the limit for the alpha of every recorded part below.
    image->color = {1, 1, 1, 0.5f};
    if (c.cut) {
      image->fillMethod = ImageFillMethod::Radial360;
      image->fillAmount = 0.5f;
    }
    testsupport::RecordingPainter painter;
    engine::DrawUiObject(image->GetObject(), painter);
    // Stops here if nothing was drawn, since the loop over the commands would then pass without
    // checking any.
    ASSERT_FALSE(painter.commands.empty());
    // A plain look is recorded as exactly one Look command. A picture must have none, or the flat
    // shape would be drawn along with its parts.
    EXPECT_EQ(painter.Count(Kind::Look), c.drawnAsPicture ? 0 : 1);
    if (!c.drawnAsPicture) continue;
    EXPECT_GE(painter.commands.size(), 4u);  // several parts, not one flat shape
    std::vector<std::string> labels;
    for (const auto& cmd : painter.commands) {
      if (cmd.kind == Kind::Label) labels.push_back(cmd.text);
      // No part may be more opaque than the image; a part may be fainter, as a picture can have
      // soft details of its own.
      EXPECT_LE(cmd.color.a, 0.5f);
      // The box is 72 wide around 500, so it runs from 464 to 536 on both axes.
      EXPECT_GE(cmd.at.x, 464);
      EXPECT_LE(cmd.at.x, 536);
      EXPECT_GE(cmd.at.y, 464);
      EXPECT_LE(cmd.at.y, 536);
    }
    EXPECT_EQ(labels, c.labels);
  }
}

}  // namespace
