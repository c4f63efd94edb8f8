// The board drawn frame after frame as the window draws it (only the boxes that changed, over a
// still picture of what has not moved for a while) equals whole redraws: at rest, with the
// props bobbing and the guide's hand moving over the still board, and through a roll, which
// changes what the still picture holds.
#include <SDL.h>

#include <cstring>

#include "ScreenFixture.h"
#include "engine/platform/sdl2/SceneRenderer.h"
#include "engine/ui/UiInput.h"

namespace {

using screentest::ScreensTest;

TEST_F(ScreensTest, TheBoardDrawnAsTheWindowDrawsItEqualsWholeRedraws) {
  engine::World& world = runner->World();
  engine::SceneRenderer incremental, whole;
  std::string error;
  ASSERT_TRUE(incremental.Init("", &error)) << error;
  ASSERT_TRUE(whole.Init("", &error)) << error;
  SDL_Surface* kept = engine::SceneRenderer::CreateTarget(options.width, options.height);
  SDL_Surface* fresh = engine::SceneRenderer::CreateTarget(options.width, options.height);
  ASSERT_TRUE(kept && fresh);
  const std::size_t bytes = static_cast<std::size_t>(kept->pitch) * kept->h;
  // Frames one after another, each checked against a whole redraw; returns the most calls the
  // still picture held.
  const auto frames = [&](int count, const char* what) {
    std::size_t held = 0;
    for (int i = 0; i < count; ++i) {
      runner->Frames(1);
      incremental.RenderChanges(world, kept);
      held = std::max(held, incremental.StillCalls());
      whole.Render(world, fresh);
      if (std::memcmp(kept->pixels, fresh->pixels, bytes) != 0) {
        ADD_FAILURE() << what << ": frame " << i << " differs from a whole redraw";
        break;
      }
    }
    return held;
  };
  EXPECT_GT(frames(200, "at rest"), 0u) << "no still picture was taken at rest";
  ASSERT_TRUE(world.Get<engine::UiInput>().Tap("Canvas/PanelRoot/Panel_Game/diceObj/btn_Roll").ok);
  frames(360, "through a roll");
  SDL_FreeSurface(kept);
  SDL_FreeSurface(fresh);
}

}  // namespace
