// The look book's colours read: every text and background pair it names, every label an atlas
// draws on its own look, and every text the classic templates build takes its colour from the
// book's palette.
#include "game/panels/LookBook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/kestrel/games/KS_DiceTemplates.h"
#include "game/kestrel/games/KS_ScratchTemplates.h"
#include "game/kestrel/games/KS_WheelTemplates.h"
#include "game/kestrel/pops/KS_FortuneTemplates.h"
#include "game/kestrel/pops/KS_OverlayTemplates.h"
#include "game/kestrel/pops/KS_SignShopTemplates.h"
#include "game/luckydraw/LD_Templates.h"
#include "game/panels/PanelTemplates.h"
#include "game/panels/SidePanelTemplates.h"

namespace {

constexpr float kReadable = 4.5f;

TEST(LookBookContrast, MatchesKnownRatios) {
  const engine::Color white = engine::Color::White(), black = {0, 0, 0, 1};
  EXPECT_NEAR(lookbook::Contrast(white, black), 21.0f, 0.01f);
  EXPECT_NEAR(lookbook::Contrast(black, white), 21.0f, 0.01f);
  EXPECT_NEAR(lookbook::Contrast(white, white), 1.0f, 1e-6f);
  // White on the old sky blue and on the old orange: the pairs players could not read.
  engine::Color sky, orange;
  ASSERT_TRUE(engine::Color::FromHex("#7EC8E3", sky));
  ASSERT_TRUE(engine::Color::FromHex("#FFB000", orange));
  EXPECT_NEAR(lookbook::Contrast(white, sky), 1.87f, 0.02f);
  EXPECT_NEAR(lookbook::Contrast(white, orange), 1.83f, 0.02f);
  // A half-transparent black over white is mid grey.
  const engine::Color grey = lookbook::Over({0, 0, 0, 0.5f}, white);
  EXPECT_NEAR(grey.r, 0.5f, 1e-6f);
  EXPECT_EQ(grey.a, 1.0f);
}

class LookBookTest : public gametest::GameFixture {};

// A translucent background is judged over the worse of white and black under it.
float WorstContrast(engine::Color text, engine::Color background) {
  if (background.a >= 1.0f) return lookbook::Contrast(text, background);
  return std::min(lookbook::Contrast(text, lookbook::Over(background, engine::Color::White())),
                  lookbook::Contrast(text, lookbook::Over(background, {0, 0, 0, 1})));
}

TEST_F(LookBookTest, EveryPairItNamesIsReadable) {
  const auto palette = lookbook::Palette(*world);
  ASSERT_FALSE(palette.empty());
  const auto pairs = lookbook::Pairs(*world);
  ASSERT_FALSE(pairs.empty());
  for (const auto& [text, background] : pairs) {
    SCOPED_TRACE(text + " on " + background);
    const float ratio =
        WorstContrast(lookbook::Colour(*world, text), lookbook::Colour(*world, background));
    EXPECT_GE(ratio, kReadable);
  }
  CheckErrors();  // every name in a pair is in the palette
}

TEST_F(LookBookTest, EveryAtlasLabelIsReadableOnItsLook) {
  auto& resources = world->Get<engine::Resources>();
  namespace fs = std::filesystem;
  int labels = 0;
  for (const char* folder : {"SpriteAtlas", "Board", "KS_SpriteAltas", "LD_SpriteAtlas"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(resources.Root()) / folder)) {
      if (entry.path().extension() != ".json") continue;
      const std::string path = std::string(folder) + "/" + entry.path().stem().string();
      const engine::SpriteAtlas* atlas = resources.LoadAtlas(path);
      ASSERT_NE(atlas, nullptr) << path;
      for (const std::string& name : atlas->Names()) {
        const engine::SpriteLook& look = atlas->GetSprite(name)->look;
        // A label on a see-through look (a title) stands on what is behind it: the book's
        // pairs cover those.
        if (look.label.empty() || look.color.a <= 0.0f) continue;
        ++labels;
        EXPECT_GE(WorstContrast(look.labelColor, look.color), kReadable) << path << ":" << name;
      }
    }
  }
  EXPECT_GT(labels, 0);
  CheckErrors();  // every shape name parses
}

TEST_F(LookBookTest, TemplateTextsTakeTheirColoursFromThePalette) {
  StartGame();
  PanelTemplates::Register(*world);
  SidePanelTemplates::Register(*world);
  KS_OverlayTemplates::Register(*world);
  KS_DiceTemplates::Register(*world);
  KS_SignShopTemplates::Register(*world);
  KS_ScratchTemplates::Register(*world);
  KS_WheelTemplates::Register(*world);
  KS_FortuneTemplates::Register(*world);
  LD_Templates::Register(*world);
  const auto palette = lookbook::Palette(*world);
  auto inPalette = [&](engine::Color c) {
    for (const auto& [name, p] : palette) {
      if (std::fabs(p.r - c.r) < 1e-3f && std::fabs(p.g - c.g) < 1e-3f &&
          std::fabs(p.b - c.b) < 1e-3f)
        return true;
    }
    return false;
  };
  engine::Object* holder = world->CreateObject("Holder");
  for (const std::string& path : world->TemplatePaths()) {
    if (path.rfind("Panel/", 0) != 0 && path.rfind("KS_Prefabs/", 0) != 0 &&
        path.rfind("LD_Prefabs/", 0) != 0)
      continue;
    engine::Object* copy = world->Instantiate(path, holder);
    ASSERT_NE(copy, nullptr) << path;
    std::function<void(const engine::Object&)> visit = [&](const engine::Object& o) {
      if (const auto* t = o.GetComponent<engine::Text>()) {
        EXPECT_TRUE(inPalette(t->color)) << path << " " << o.Name();
      }
      for (const auto& child : o.Children()) visit(*child);
    };
    visit(*copy);
  }
}

// The saturation of a colour (HSV, 0 grey .. 1 pure).
float Saturation(engine::Color c) {
  const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
  return hi > 0 ? (hi - lo) / hi : 0;
}

// One style for the actions of every pop-up: the secondary choice is clearly quieter than the
// main ones (a grey-blue beside the green and the orange), and every secondary button, the
// Kestrel menu's back button among them, wears the book's secondary colour.
TEST_F(LookBookTest, TheSecondaryActionLooksSecondary) {
  auto look = [&](const char* name) {
    const engine::SpritePtr s = lookbook::Look(*world, name);
    EXPECT_NE(s, nullptr) << name;
    return s ? s->look.color : engine::Color::White();
  };
  const engine::Color secondary = look("buttonSecondary");
  for (const char* main : {"buttonPrimary", "buttonAd"})
    EXPECT_LT(Saturation(secondary), 0.6f * Saturation(look(main))) << main;
  EXPECT_EQ(secondary, lookbook::Colour(*world, "secondary"));
  const engine::SpriteAtlas* menu =
      world->Get<engine::Resources>().LoadAtlas("KS_SpriteAltas/KS_MenuPanel");
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->GetSprite("KS_Sprite_Menu_Back"), nullptr);
  EXPECT_EQ(menu->GetSprite("KS_Sprite_Menu_Back")->look.color, secondary);
}

// Both sign-ins mark today, the days past and the days to come with the book's day colours, and
// a claimed day alike.
TEST_F(LookBookTest, BothSignInsMarkTheirDaysAlike) {
  auto& resources = world->Get<engine::Resources>();
  const engine::SpriteAtlas* classic = resources.LoadAtlas("SpriteAtlas/SigninPanel");
  const engine::SpriteAtlas* kestrel = resources.LoadAtlas("KS_SpriteAltas/KS_PopPanel_Sign");
  ASSERT_TRUE(classic && kestrel);
  struct Case {
    const engine::SpriteAtlas* atlas;
    const char* sprite;
    const char* colour;
  };
  const Case cases[] = {
      {classic, "todaybg", "dayToday"},
      {classic, "hasgetbg", "dayPast"},
      {classic, "ungetbg", "dayLater"},
      {kestrel, "KS_Sprite_Sign_Today", "dayToday"},
      {kestrel, "KS_Sprite_Sign_Today7", "dayToday"},
      {kestrel, "KS_Sprite_Sign_Yestoday", "dayPast"},
      {kestrel, "KS_Sprite_Sign_Tomorrow", "dayLater"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    const engine::SpritePtr s = c.atlas->GetSprite(c.sprite);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->look.color, lookbook::Colour(*world, c.colour));
  }
  // A claimed day wears the same mark in both.
  const engine::SpritePtr a = classic->GetSprite("claimedMark");
  const engine::SpritePtr b = kestrel->GetSprite("KS_Sprite_Sign_Claimed");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->look.color, b->look.color);
  EXPECT_EQ(a->look.label, b->look.label);
  EXPECT_EQ(a->look.labelColor, b->look.labelColor);
}

}  // namespace
