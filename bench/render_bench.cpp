// Cost of a window frame of the game in software (the step and the drawing of what changed),
// at the window's default size and at the canvas's own: a frame at rest on the board (only
// the props bob), a frame in which the whole screen changes (a full-screen panel fading in over
// the board), and the floor a bare SDL2 loop sets (fill the frame, copy one text onto it).
// Compare figures of one run; `redrawn` is the share of the target a frame redrew.
#include <SDL.h>
#include <SDL_ttf.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "app/GameRunner.h"
#include "engine/platform/sdl2/SceneRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiInput.h"

namespace {

std::string TempFolder() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "rollhaven-bench-XXXXXX").string();
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// The game headless with the board showing, past its loading screen.
struct Game {
  std::string folder = TempFolder();
  app::GameRunner runner{[this] {
    app::Options o;
    o.headless = true;
    o.dataDir = folder;
    o.seed = 7;
    o.now = engine::DateTime::FromCivil(2026, 3, 1, 10);
    return o;
  }()};

  // With `atRest` the first day's gift is opened and taken, as a player would, and the
  // board screen comes to rest; else the gift's panel stays up, its light turning.
  bool Start(bool atRest) {
    runner.AddHttpReply("https://", 404, "none");
    std::string error;
    if (!runner.Start(&error)) return false;
    runner.Frames(720);
    if (!atRest) return true;
    auto& input = runner.World().Get<engine::UiInput>();
    for (const char* path : {"Canvas/PanelRoot/Panel_Reward/GiftView/btn_adOpen",
                             "Canvas/PanelRoot/Panel_Reward/RewardView/btn_get"}) {
      if (!input.Tap(path).ok) return false;
      runner.Frames(2);
    }
    runner.Frames(240);
    return true;
  }
  ~Game() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

enum class Scene { AtRest, Reward, WholeScreen };

void RenderGame(benchmark::State& state, Scene scene) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  Game game;
  if (!game.Start(scene != Scene::Reward)) {
    state.SkipWithError("the game did not start");
    return;
  }
  engine::World& world = game.runner.World();
  engine::Image* veil = nullptr;
  if (scene == Scene::WholeScreen) {
    engine::Object* top = &engine::Canvas::Create(world, "Veil", 1000)->GetObject();
    engine::Object* o = world.CreateObject("Veil", top);
    o->GetTransform().SetAnchors({0, 0}, {1, 1});
    o->GetTransform().SetSizeDelta({0, 0});
    veil = o->AddComponent<engine::Image>();
    veil->raycastTarget = false;
    // Translucent from the first frame on, so that the first frames draw the board under it
    // as every later one does.
    veil->color = {0.1f, 0.1f, 0.2f, 0.3f};
  }
  engine::SceneRenderer renderer;
  std::string error;
  if (!renderer.Init("", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  SDL_Surface* target = engine::SceneRenderer::CreateTarget(w, h);
  renderer.RenderChanges(world, target);
  int frame = 0;
  double pixels = 0;
  for (auto _ : state) {
    if (veil) veil->color = {0.1f, 0.1f, 0.2f, 0.3f + 0.4f * static_cast<float>(frame % 30) / 30};
    ++frame;
    world.Step(1.0 / 60.0);
    for (const SDL_Rect& r : renderer.RenderChanges(world, target)) pixels += r.w * r.h;
    benchmark::DoNotOptimize(target->pixels);
  }
  // How much of the target a frame redraws.
  state.counters["redrawn"] = pixels / (static_cast<double>(w) * h * std::max(1, frame));
  SDL_FreeSurface(target);
}

void BM_RenderAtRest(benchmark::State& state) {
  RenderGame(state, Scene::AtRest);
}
// The reward panel the game opens on a first day, its light turning over the board.
void BM_RenderReward(benchmark::State& state) {
  RenderGame(state, Scene::Reward);
}
void BM_RenderWholeScreen(benchmark::State& state) {
  RenderGame(state, Scene::WholeScreen);
}

// The floor: a bare SDL2 loop's frame, the whole surface filled and one line of text copied
// on, the text rendered once.
void BM_BareFrame(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  if (TTF_Init() != 0) {
    state.SkipWithError("no SDL_ttf");
    return;
  }
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", h / 30);
  if (!font) {
    state.SkipWithError("no font");
    TTF_Quit();
    return;
  }
  SDL_Surface* text =
      TTF_RenderUTF8_Blended(font, "Rollhaven 60 fps", SDL_Color{255, 255, 255, 255});
  SDL_Surface* target = engine::SceneRenderer::CreateTarget(w, h);
  int frame = 0;
  for (auto _ : state) {
    SDL_FillRect(target, nullptr,
                 SDL_MapRGBA(target->format, 20, 30, static_cast<Uint8>(frame++), 255));
    SDL_Rect at{w / 4, h / 2, 0, 0};
    SDL_BlitSurface(text, nullptr, target, &at);
    benchmark::DoNotOptimize(target->pixels);
  }
  SDL_FreeSurface(target);
  SDL_FreeSurface(text);
  TTF_CloseFont(font);
  TTF_Quit();
}

void BM_GameStep(benchmark::State& state) {
  Game game;
  if (!game.Start(true)) {
    state.SkipWithError("the game did not start");
    return;
  }
  engine::World& world = game.runner.World();
  for (auto _ : state) world.Step(1.0 / 60.0);
}

// ROLLHAVEN_BENCH_ITERATIONS=N runs every benchmark for exactly N iterations, once: what
// bench/instructions.sh needs to count the instructions of N frames under callgrind.
void FixedIterations(benchmark::internal::Benchmark* b) {
  const char* n = std::getenv("ROLLHAVEN_BENCH_ITERATIONS");
  if (n && std::atoi(n) > 0) b->Iterations(std::atoi(n));
}

#define SIZES \
  ->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->Apply(FixedIterations)
BENCHMARK(BM_BareFrame) SIZES;
BENCHMARK(BM_RenderAtRest) SIZES;
BENCHMARK(BM_RenderReward) SIZES;
BENCHMARK(BM_RenderWholeScreen) SIZES;
BENCHMARK(BM_GameStep)->Unit(benchmark::kMicrosecond)->Apply(FixedIterations);

}  // namespace
