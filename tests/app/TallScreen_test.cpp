// A window taller than 9:16 gives the canvas its height: the screens anchored to the top and
// the bottom stay there, the board and its roll button keep to the middle, the Kestrel menu's
// layout for tall screens lowers its top bar, and no letterbox bar is drawn.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "app/GameRunner.h"
#include "engine/app/Application.h"
#include "engine/scene/World.h"
#include "engine/ui/UiInput.h"
#include "game/kestrel/core/KS_MenuPanel.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/panels/PanelManager.h"
#include "game/panels/Panel_Game.h"

namespace {

using screentest::Box;
using screentest::Drawn;

struct Window {
  int width, height;
  int canvasHeight;  // what the game lays its screens out on
  float menuTopGap;  // the Kestrel top bar's distance from the canvas's top edge
  float guideY;      // the forced guide frame's height in the mask
};

void PrintTo(const Window& w, std::ostream* os) {
  *os << w.width << "x" << w.height;
}

class CanvasSizeTest : public screentest::ScreensTest,
                       public ::testing::WithParamInterface<Window> {
 protected:
  CanvasSizeTest() : ScreensTest(true, GetParam().width, GetParam().height) {}
};

TEST_P(CanvasSizeTest, TheScreensKeepToTheirEdgesAndTheBoardToTheMiddle) {
  const Window& c = GetParam();
  engine::World& world = runner->World();
  ASSERT_EQ(world.Get<engine::Application>().ScreenHeight(), c.canvasHeight);
  const auto top = static_cast<float>(c.canvasHeight);
  const float up = (top - 1920) / 2;  // the middle's rise over a 9:16 screen's

  engine::Object* canvas = world.Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(Drawn(*canvas).y1, top);

  // The board screen: its top bar at the top, its entry row at the bottom, the ring's roll
  // button in the middle, and the button takes a finger's tap there.
  Panel_Game* board = PanelManager::Instance->GetPanel(PanelType::Game)->GetComponent<Panel_Game>();
  ASSERT_NE(board, nullptr);
  EXPECT_FLOAT_EQ(Drawn(*world.Find("Canvas/PanelRoot/Panel_Game/TopBar")).y1, top);
  EXPECT_FLOAT_EQ(Drawn(*world.Find("Canvas/PanelRoot/Panel_Game/LeftColumn")).y0, 240);
  const Box roll = Drawn(board->btn_Roll->GetObject());
  EXPECT_FLOAT_EQ((roll.y0 + roll.y1) / 2, 880 + up);
  const engine::Object* hit =
      world.Get<engine::UiInput>().HitTest({(roll.x0 + roll.x1) / 2, (roll.y0 + roll.y1) / 2});
  EXPECT_TRUE(hit && (hit == &board->btn_Roll->GetObject() ||
                      hit->IsChildOf(&board->btn_Roll->GetObject())));

  // The Kestrel menu bar's layout rule sees the screen's proportion.
  const KS_MenuPanel& menu = *KS_UIManager::Instance->MenuPanel;
  EXPECT_FLOAT_EQ(Drawn(*menu.rect_Top).y1, top - c.menuTopGap);
  EXPECT_FLOAT_EQ(menu.guideBaseY, c.guideY);

  // The picture has no letterbox bar: the top and bottom rows show the game.
  const std::vector<uint8_t> px = Shot("canvas_" + std::to_string(c.canvasHeight));
  for (int y : {0, options.height - 1}) {
    const uint8_t* p = &px[static_cast<std::size_t>(y) * options.width * 4];
    EXPECT_FALSE(p[0] == 12 && p[1] == 14 && p[2] == 24) << "row " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, CanvasSizeTest,
                         ::testing::Values(Window{540, 960, 1920, 0, 513},
                                           Window{540, 1170, 2340, 87, 600}),
                         [](const ::testing::TestParamInfo<Window>& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
