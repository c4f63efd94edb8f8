// The drawn pictures: every one the atlases name is registered, each stays inside the box it is
// given (wide, tall and square, at the window's two sizes) and fills a fair share of it, and a
// picture drawn twice in one place draws the same pixels. To look at them all on one sheet:
// ROLLHAVEN_KEEP_SHOTS=/some/folder (pictures.png).
#include "game/panels/Pictures.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "engine/platform/sdl2/SceneRenderer.h"
#include "engine/platform/sdl2/SurfacePainter.h"
#include "engine/platform/sdl2/TextCache.h"
#include "engine/render/PictureDrawers.h"
#include "engine/render/PngWriter.h"
#include "engine/resources/Resources.h"
#include "support/WorldFixture.h"

namespace {

using engine::Vec2;
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Puts the drawers into the fixture's world before a test body runs, so that Drawers() can look
// them up by name. SetUp dereferences world without calling a base SetUp, so the world has to
// exist by then.
class PicturesTest : public testsupport::WorldFixture {
 protected:
  void SetUp() override { pictures::Register(*world); }
  const engine::PictureDrawers& Drawers() { return world->Get<engine::PictureDrawers>(); }
};

// The atlases' sprites that name a picture, as "atlas:sprite" -> picture.
std::vector<std::pair<std::string, std::string>> NamedPictures(engine::World& world) {
  namespace fs = std::filesystem;
  std::vector<std::pair<std::string, std::string>> out;
  auto& resources = world.Get<engine::Resources>();
  const fs::path root = resources.Root();
  for (const auto& file : fs::recursive_directory_iterator(root)) {
    if (file.path().extension() != ".json") continue;
    std::ifstream in(file.path());
    // The last argument turns exceptions off: malformed text gives a discarded value, which is not
    // an object, so the next line skips the file instead of the test aborting.
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("sprites")) continue;
    // The atlas key is the path below the root, without extension and with forward slashes on any
    // platform: <root>/SpriteAtlas/LookBook.json gives "SpriteAtlas/LookBook".
    std::string path = fs::relative(file.path(), root).replace_extension().generic_string();
    const engine::SpriteAtlas* atlas = resources.LoadAtlas(path);
    if (!atlas) continue;
    for (const std::string& name : atlas->Names()) {
      const engine::SpritePtr sprite = atlas->GetSprite(name);
      // Sprites without a picture are left out, so the list holds nothing that the lookup of
      // drawers would wrongly report.
      if (!sprite->look.picture.empty()) out.emplace_back(path + ":" + name, sprite->look.picture);
    }
  }
  return out;
}

TEST_F(PicturesTest, EveryPictureAnAtlasNamesIsDrawn) {
  const auto named = NamedPictures(*world);
  // With an empty list the loop below would pass without having checked anything.
  ASSERT_FALSE(named.empty());
  // Several sprites may name one picture, and the reverse check further down asks just whether a
  // name came up at all, so a set is enough.
  std::set<std::string> used;
  for (const auto& [sprite, picture] : named) {
    EXPECT_NE(Drawers().Find(picture), nullptr) << sprite << " names '" << picture << "'";
    used.insert(picture);
  }
  // A picture no atlas names is one nobody sees.
  for (const std::string& name : pictures::Names()) {
    EXPECT_TRUE(used.count(name)) << name;
  }
}

// A look for the pictures drawn in the look's colours and with its label.
const engine::SpriteLook& Look() {
  // The lambda runs once, on the first call, and later calls return the same object. Draws that
  // are compared with one another therefore get an identical look.
  static const engine::SpriteLook look = [] {
    engine::SpriteLook l;
    l.color = {0.3f, 0.6f, 0.9f, 1};
    l.label = "$25 CARD";
    l.labelColor = engine::Color::White();
    return l;
  }();
  return look;
}

// Every screen that shows a reward kind shows its one picture: the pop-ups, the fly icons and
// the shop, the games' reels, bricks and segments, the menu bar's counters and the sign-ins; a
// button that opens a screen shows the same picture of its object, and one hand points and
// scratches everywhere.
TEST_F(PicturesTest, EachRewardKindLooksTheSameOnEveryScreen) {
  // Beginnings of the keys given to LoadAtlas, so their spelling has to match the atlas paths. For
  // example ks + "MenuPanel:KS_Sprite_Menu_Hand" asks for atlas "KS_SpriteAltas/KS_MenuPanel" and
  // sprite "KS_Sprite_Menu_Hand".
  const std::string ks = "KS_SpriteAltas/KS_", ld = "LD_SpriteAtlas/LD_";
  const struct {
    const char* picture;
    std::vector<std::string> sprites;  // "atlas:sprite"
  } kinds[] = {
      {"gift",
       {"SpriteAtlas/RewardPanel:giftBox", "SpriteAtlas/LookBook:iconGift",
        ks + "GamePanel_Slots:KS_Sprite_Slots_Gift", ks + "GamePanel_Wheel:KS_Sprite_Wheel_Gift",
        ks + "PopPanel_Sign:KS_Sprite_Sign_DayFinalReward"}},
      {"giftCard",
       {"SpriteAtlas/GamePanel:noticeCard", ks + "PopPanel_Reward:KS_Sprite_Reward_Amazon",
        ks + "PopPanel_Shop:KS_Sprite_Shop_Amazon", ks + "GamePanel_Wheel:KS_Sprite_Wheel_Amazon",
        ks + "GamePanel_Dice:KS_Sprite_DiceAmazon", ks + "MenuPanel:KS_Sprite_Menu_DiceToken"}},
      {"diamond",
       {ks + "PopPanel_Reward:KS_Sprite_Reward_Diamond",
        ks + "PopPanel_Shop:KS_Sprite_Shop_Diamond",
        ks + "PopPanel_Shop:KS_Sprite_Shop_SlotsSpecialToken",
        ks + "GamePanel_Slots:KS_Sprite_Slots_Diamond",
        ks + "MenuPanel:KS_Sprite_Menu_SlotsToken"}},
      {"cherry",
       {ks + "PopPanel_Reward:KS_Sprite_Reward_Cherry", ks + "PopPanel_Shop:KS_Sprite_Shop_Cherry",
        ks + "GamePanel_Slots:KS_Sprite_Slots_Cherry"}},
      {"orange",
       {ks + "PopPanel_Reward:KS_Sprite_Reward_Orange", ks + "PopPanel_Shop:KS_Sprite_Shop_Orange",
        ks + "GamePanel_Slots:KS_Sprite_Slots_Orange"}},
      {"watermelon",
       {ks + "PopPanel_Reward:KS_Sprite_Reward_Watermalen",
        ks + "PopPanel_Shop:KS_Sprite_Shop_Watermalen",
        ks + "GamePanel_Slots:KS_Sprite_Slots_Watermalen"}},
      {"fruit",
       {ks + "PopPanel_Shop:KS_Sprite_Shop_Fruits", ks + "GamePanel_Slots:KS_Sprite_Slots_Fruits"}},
      {"seven",
       {ks + "PopPanel_Reward:KS_Sprite_Reward_SSS", ks + "PopPanel_Shop:KS_Sprite_Shop_SSS",
        ks + "GamePanel_Slots:KS_Sprite_Slots_SSS", ks + "GamePanel_Slots:KS_Sprite_DiceSlots_7",
        ks + "GamePanel_Scratch:KS_Sprite_Shop_SSS", ks + "MenuPanel:KS_Sprite_Menu_ScratchToken"}},
      {"scratchTicket",
       {"SpriteAtlas/LookBook:iconScratch", ks + "PopPanel_Reward:KS_Sprite_Reward_ScratchTicket",
        ks + "PopPanel_Shop:KS_Sprite_Shop_ScratchTicket",
        ks + "GamePanel_Scratch:KS_Sprite_Scratch_Ticket",
        ks + "GamePanel_Dice:KS_Sprite_DiceScratch", ks + "GamePanel_Wheel:KS_Sprite_Wheel_Scratch",
        ks + "PopPanel_Sign:KS_Sprite_Sign_ScratchTicket"}},
      {"wheelTicket",
       {ks + "PopPanel_Reward:KS_Sprite_Reward_WheelTicket",
        ks + "PopPanel_Shop:KS_Sprite_Shop_WheelTicket",
        ks + "GamePanel_Wheel:KS_Sprite_Wheel_WheelTicket"}},
      {"dice",
       {"SpriteAtlas/LookBook:iconDice", ks + "PopPanel_Shop:KS_Sprite_Shop_DiceImg",
        ks + "PopPanel_Dividend:KS_Sprite_Dividend_Dice"}},
      {"phone",
       {"SpriteAtlas/LookBook:iconPhone", ld + "Main:LD_Sprite_Main_Phone_SAMSUNG",
        ld + "Main:LD_Sprite_Main_Phone_HUAWEI", ld + "Main:LD_Sprite_Main_Phone_Apple"}},
      {"slotMachine",
       {"SpriteAtlas/LookBook:iconSlots", ks + "GamePanel_Dice:KS_Sprite_DiceSlots",
        ks + "PopPanel_Shop:KS_Sprite_Shop_Slots"}},
      {"wheel", {"SpriteAtlas/LookBook:iconWheel"}},
      {"hand",
       {"SpriteAtlas/LookBook:hand", ks + "MenuPanel:KS_Sprite_Menu_Hand",
        ks + "GamePanel_Scratch:KS_Sprite_Scratch_Hand"}},
      {"phonePiece",
       {ld + "Main:LD_Sprite_Main_Phone_SAMSUNGDebris",
        ld + "Main:LD_Sprite_Main_Phone_HUAWEIDebris", ld + "Main:LD_Sprite_Main_Phone_AppleDebris",
        ld + "Pop:LD_Sprite_Pop_Phone_SAMSUNG"}},
  };
  auto& resources = world->Get<engine::Resources>();
  for (const auto& kind : kinds) {
    for (const std::string& where : kind.sprites) {
      // "SpriteAtlas/LookBook:hand" has its colon at index 20 and splits into
      // "SpriteAtlas/LookBook" and "hand". An entry needs its colon: without one, npos + 1 wraps
      // to 0 and both parts become the whole string.
      const std::size_t colon = where.find(':');
      const engine::SpriteAtlas* atlas = resources.LoadAtlas(where.substr(0, colon));
      // A missing atlas or sprite ends the test here, because the lines after it dereference the
      // pointer. A wrong picture name further down is merely recorded, so one run lists all the
      // mismatches it reaches.
      ASSERT_NE(atlas, nullptr) << where;
      const engine::SpritePtr sprite = atlas->GetSprite(where.substr(colon + 1));
      ASSERT_NE(sprite, nullptr) << where;
      EXPECT_EQ(sprite->look.picture, kind.picture) << where;
    }
  }
}

// Draws `name` into the box centred on `centre` with half sides `half` onto a cleared target.
void DrawInto(engine::SurfacePainter& painter, SDL_Surface* target,
              const engine::PictureDrawer& draw, Vec2 centre, Vec2 half) {
  // The mapping is made from the target's own size, so the same canvas centre and half sides work
  // for small and large targets alike.
  painter.Begin(target, engine::raster::Mapping::For(target->w, target->h));
  // The drawer gets the snapped centre, while the caller works out its box from the unsnapped one.
  // The two can differ by a fraction of a pixel, which the caller's margin has to absorb.
  draw(painter, painter.SnapToPixel(centre), half, Look(), engine::Color::White());
}

TEST_F(PicturesTest, EachStaysInsideItsBoxAndFillsMuchOfIt) {
  struct Size {
    int w, h;
  };
  const Size sizes[] = {{540, 960}, {1080, 1920}};
  // Half sides, so the boxes are 120x120, 220x100, 80x180 and 44x44 canvas units: square, wide,
  // tall and small.
  const Vec2 halves[] = {{60, 60}, {110, 50}, {40, 90}, {22, 22}};
  // The fractions keep the centre off whole pixels, so the snapping in DrawInto has something to
  // do.
  const Vec2 centre{540.3f, 960.6f};
  for (const Size size : sizes) {
    SurfacePtr target(engine::SceneRenderer::CreateTarget(size.w, size.h), &SDL_FreeSurface);
    const engine::raster::Mapping map = engine::raster::Mapping::For(size.w, size.h);
    // Declared before the painter that is built on it, so it is destroyed after it. Both serve all
    // the pictures and boxes of one target size.
    engine::TextCache text;
    engine::SurfacePainter painter(text);
    for (const std::string& name : pictures::Names()) {
      const engine::PictureDrawer* draw = Drawers().Find(name);
      ASSERT_NE(draw, nullptr) << name;
      for (const Vec2 half : halves) {
        SCOPED_TRACE(testing::Message() << name << " at " << size.w << "x" << size.h << " in "
                                        << half.x * 2 << "x" << half.y * 2);
        // Zeroes all four channels. The scan below takes a pixel with any non-zero byte as drawn,
        // so what the previous box left behind would otherwise be counted again.
        SDL_FillRect(target.get(), nullptr, 0);
        DrawInto(painter, target.get(), *draw, centre, half);
        // Canvas y grows upwards and pixel rows grow downwards, so the corner with the smallest
        // pixel coordinates comes from centre.y + half.y. For the 120x120 box, lo is canvas point
        // (480.3, 1020.6) and hi is (600.3, 900.6).
        const Vec2 lo = map.ToPx({centre.x - half.x, centre.y + half.y});
        const Vec2 hi = map.ToPx({centre.x + half.x, centre.y - half.y});
        int inside = 0, outside = 0, boxArea = 0;
        for (int y = 0; y < size.h; ++y) {
          const auto* row = static_cast<const uint8_t*>(target->pixels) + y * target->pitch;
          for (int x = 0; x < size.w; ++x) {
            const bool in =
                x >= lo.x - 1.5f && x <= hi.x + 1.5f && y >= lo.y - 1.5f && y <= hi.y + 1.5f;
            // Adds 0 or 1 for the pixel. The sum is used just in the failure message, to show the
            // drawn count against the box's area.
            boxArea += in;
            if (std::memcmp(row + x * 4, "\0\0\0\0", 4) == 0) continue;
            (in ? inside : outside) += 1;
          }
        }
        // No tolerance in the count: the 1.5 pixels around the box are the whole allowance, and a
        // single touched pixel beyond them fails.
        EXPECT_EQ(outside, 0);
        // The picture fits the box's shorter side: a square of it is the least it fills.
        const float side = std::min(hi.x - lo.x, hi.y - lo.y);
        // For the 220x100 box at 1080x1920 the shorter side is 100 pixels, so more than 0.3 * 100
        // * 100 = 3000 pixels must be drawn. At 540x960 the side is 50 and the bound 750.
        EXPECT_GT(static_cast<float>(inside), 0.3f * side * side) << "of " << boxArea;
      }
    }
  }
}

TEST_F(PicturesTest, DrawnAgainInOnePlaceTheyAreTheSamePixels) {
  SurfacePtr first(engine::SceneRenderer::CreateTarget(540, 960), &SDL_FreeSurface);
  SurfacePtr again(engine::SceneRenderer::CreateTarget(540, 960), &SDL_FreeSurface);
  engine::TextCache text;
  // One painter makes all the draws, since pixels kept from an earlier draw can be reused just by
  // the painter that kept them. A new painter for each draw would leave the kept path untested.
  engine::SurfacePainter painter(text);
  for (const std::string& name : pictures::Names()) {
    SCOPED_TRACE(name);
    const engine::PictureDrawer* draw = Drawers().Find(name);
    ASSERT_NE(draw, nullptr);
    // The second and third draws come from kept pixels; they must equal the measured first.
    SDL_FillRect(first.get(), nullptr, 0x20304050u);
    DrawInto(painter, first.get(), *draw, {300, 700}, {80, 80});
    for (int i = 0; i < 2; ++i) {
      // The background is the same non-zero colour as under the first draw, so translucent edges
      // blend onto equal pixels. Refilling before each draw also stops the previous picture from
      // hiding one that draws too little.
      SDL_FillRect(again.get(), nullptr, 0x20304050u);
      DrawInto(painter, again.get(), *draw, {300, 700}, {80, 80});
    }
    // Compares the two buffers in one go, which relies on both targets having the same pitch; they
    // are created with the same size.
    EXPECT_EQ(std::memcmp(first->pixels, again->pixels,
                          static_cast<std::size_t>(first->pitch) * first->h),
              0);
  }
}

// Not a check: the sheet of every picture, for a person to look at.
TEST_F(PicturesTest, SheetForTheEye) {
  const char* keep = std::getenv("ROLLHAVEN_KEEP_SHOTS");
  // An unset and an empty variable both skip, so an ordinary run reports this as skipped and
  // writes no file.
  if (!keep || !*keep) GTEST_SKIP() << "ROLLHAVEN_KEEP_SHOTS not set";
  for (const int width : {540, 1080}) {
    // Multiplying first keeps the integer arithmetic exact: 540 * 16 / 9 is 960 and 1080 * 16 / 9
    // is 1920, whereas 16 / 9 on its own would be 1.
    const int height = width * 16 / 9;
    SurfacePtr target(engine::SceneRenderer::CreateTarget(width, height), &SDL_FreeSurface);
    SDL_FillRect(target.get(), nullptr, SDL_MapRGBA(target->format, 42, 33, 88, 255));
    engine::TextCache text;
    engine::SurfacePainter painter(text);
    painter.Begin(target.get(), engine::raster::Mapping::For(width, height));
    const auto names = pictures::Names();
    for (std::size_t i = 0; i < names.size(); ++i) {
      // Six columns, 180 units apart, with rows going down by 150. Index 7 is column 1 of row 1: x
      // = 270, y = 1680, and its small copy sits 1100 lower at y = 580. The sheet has room for
      // five rows, 30 pictures: index 30 would put its small copy at y = -20, below the canvas.
      const float x = 90.0f + 180.0f * static_cast<float>(i % 6);
      const float y = 1830.0f - 150.0f * static_cast<float>(i / 6);
      (*Drawers().Find(names[i]))(painter, painter.SnapToPixel({x, y}), {64, 56}, Look(),
                                  engine::Color::White());
      // The same picture small, as a counter or a brick shows it.
      (*Drawers().Find(names[i]))(painter, painter.SnapToPixel({x, y - 1100}), {26, 26}, Look(),
                                  engine::Color::White());
    }
    std::vector<uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
      // The surface's rows are pitch bytes apart and may carry padding, while the PNG buffer is
      // packed at width * 4 bytes a row, so rows are copied one at a time.
      std::memcpy(rgba.data() + static_cast<std::size_t>(y) * width * 4,
                  static_cast<const uint8_t*>(target->pixels) + y * target->pitch, width * 4);
    }
    // Each width gets its own file, pictures_540.png and pictures_1080.png, so the second does not
    // overwrite the first. A failed write fails the test.
    EXPECT_TRUE(
        engine::PngWriter::Write(std::string(keep) + "/pictures_" + std::to_string(width) + ".png",
                                 width, height, rgba.data()));
  }
}

}  // namespace
