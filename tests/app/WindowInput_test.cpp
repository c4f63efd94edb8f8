/*
 * Pushes SDL events into the queue and lets GameRunner::Frame take them out, then checks what the
 * game made of them: clicks on a button, the paused state and the wish to quit. Nothing happens at
 * the push itself, so each check comes after at least one frame.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/GameRunner.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/TempFolder.h"

namespace {

// The window path on SDL's dummy display: events pushed into SDL's queue reach the game the way
// a mouse and a window manager would deliver them.
class WindowInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads these variables when it starts its video and audio, so they must be set before the
    // runner is prepared. The last argument replaces a value already set.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    options.dataDir = folder / "data";
    options.mute = true;
    runner = std::make_unique<app::GameRunner>(options);
    runner->UseScriptedHttp();
    std::string error;
    ASSERT_TRUE(runner->Prepare(&error)) << error;
    ASSERT_TRUE(runner->Start(&error)) << error;
  }

  static void Push(Uint32 type, int x, int y) {
    // SDL_Event is a union, so only the member that belongs to the type is filled in; the rest
    // stays zero.
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  static void PushWindow(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
  }

  testsupport::TempFolder folder;
  app::Options options;
  std::unique_ptr<app::GameRunner> runner;
};

TEST_F(WindowInputTest, AClickIsATapInCanvasPixels) {
  engine::World& world = runner->World();
  engine::Object* ui = &engine::Canvas::Create(world, "TestUi", 80)->GetObject();
  // A button on the lower-left quarter of the canvas only.
  engine::Object* button = world.CreateObject("Press", ui);
  button->GetTransform().SetAnchors({0, 0}, {0.5f, 0.5f});
  button->GetTransform().SetSizeDelta({0, 0});
  button->GetTransform().SetAnchoredPosition({0, 0});
  button->AddComponent<engine::Image>();
  int clicks = 0;
  button->AddComponent<engine::Button>()->AddListener([&] { ++clicks; });

  // The 540 x 960 window shows the canvas at half size: (100, 800) is canvas (200, 320).
  Push(SDL_MOUSEBUTTONDOWN, 100, 800);
  Push(SDL_MOUSEBUTTONUP, 100, 800);
  runner->Frame();
  runner->Frame();
  EXPECT_EQ(clicks, 1);
  // The upper half is outside the button.
  Push(SDL_MOUSEBUTTONDOWN, 100, 200);
  Push(SDL_MOUSEBUTTONUP, 100, 200);
  runner->Frame();
  runner->Frame();
  // Window y counts downwards and canvas y upwards: 200 becomes (960 - 200) * 2 = 1520, above the
  // button's upper edge at 960.
  EXPECT_EQ(clicks, 1);
}

TEST_F(WindowInputTest, FocusAndMinimisingPauseAndResume) {
  PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  runner->Frame();
  EXPECT_TRUE(runner->World().IsPaused());
  PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  runner->Frame();
  EXPECT_FALSE(runner->World().IsPaused());
  // The focus has to be back before this, or the pause would prove nothing about minimising.
  PushWindow(SDL_WINDOWEVENT_MINIMIZED);
  runner->Frame();
  EXPECT_TRUE(runner->World().IsPaused());
  PushWindow(SDL_WINDOWEVENT_RESTORED);
  runner->Frame();
  EXPECT_FALSE(runner->World().IsPaused());
}

TEST_F(WindowInputTest, ClosingTheWindowAsksToQuit) {
  EXPECT_FALSE(runner->QuitRequested());
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  runner->Frame();
  EXPECT_TRUE(runner->QuitRequested());
  // The frame that takes the quit event runs to its end; the request is only a flag to be read
  // afterwards.
  EXPECT_GE(runner->FramesDrawn(), 1);
}

}  // namespace
