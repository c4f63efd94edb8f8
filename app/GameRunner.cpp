#include "app/GameRunner.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/Signals.h"
#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/audio/Audio.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/CurlHttpBackend.h"
#include "engine/net/Http.h"
#include "engine/net/ScriptedHttpBackend.h"
#include "engine/platform/sdl2/SceneRenderer.h"
#include "engine/platform/sdl2/SdlAudioBackend.h"
#include "engine/platform/sdl2/SdlWindow.h"
#include "engine/render/Painter.h"
#include "engine/render/PngWriter.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/UiInput.h"
#include "game/GameScene.h"
#include "game/kestrel/core/KS_Manager.h"
#include "sdk/ads/SimulatedAds.h"
#include "sdk/attribution/SimulatedAttribution.h"
#include "sdk/deeplink/DeepLinkPlugin.h"

namespace app {

namespace {

// The overlay's close button, in canvas pixels: 90 below the canvas's top right corner.
constexpr float kAdCloseRadius = 56;
engine::Vec2 AdCloseCentre(const engine::World& world) {
  return {990, static_cast<float>(engine::SceneRenderer::CanvasHeightOf(world)) - 90};
}

engine::DateTime SystemLocalNow() {
  engine::WallClock clock;
  clock.UseSystemTime(true);
  return clock.Now();
}

// A seed for a run that was given none: the system's steady and wall clocks at this moment.
uint64_t RunSeed() {
  const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
  const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
  return static_cast<uint64_t>(steady) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(wall);
}

}  // namespace

std::chrono::steady_clock::time_point ProcessStart() {
  static const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  return start;
}

namespace {
// Taken while static objects are built, before main runs.
const auto kTouchStart = ProcessStart();
}  // namespace

GameRunner::GameRunner(Options options) : options_(std::move(options)) {}

GameRunner::~GameRunner() {
  // The process ends next: quitting does not wait for the sound device's buffer.
  if (world_ && sdlAudio_ && &world_->Get<engine::Audio>().Backend() == sdlAudio_) {
    sdlAudio_->LeaveDeviceToExit();
  }
  // The world's subsystems (audio backend) must go before SDL's pieces they use.
  world_.reset();
  renderer_.reset();
  if (frame_) SDL_FreeSurface(frame_);
  window_.reset();
}

bool GameRunner::Prepare(std::string* error) {
  std::optional<engine::DateTime> carried;
  if (world_) {
    if (!world_->Clock().UsesSystemTime()) carried = world_->Clock().Now();
    if (!quit_) Quit();
  }
  world_.reset();
  sdlAudio_ = nullptr;
  world_ = std::make_unique<engine::World>();
  started_ = false;
  quit_ = false;
  paused_ = false;
  haveLastFrame_ = false;
  engine::World& w = *world_;
  w.GetLog().SetEcho(true);
  if (!AttachTrace(error)) return false;
  // Without --seed each run draws its own sequences, from the moment it starts; a seed (tests,
  // scripts, replays) fixes them.
  w.Seed(options_.seed ? *options_.seed : RunSeed());

  // Only the app reads the operating system's clock: headless runs start from it (or --now)
  // and then move with the frames; the window follows it unless --now fixed a start.
  if (carried) {
    w.Clock().Set(*carried);
  } else if (options_.now) {
    w.Clock().Set(*options_.now);
  } else if (options_.headless) {
    w.Clock().Set(SystemLocalNow());
  } else {
    w.Clock().UseSystemTime(true);
  }

  auto& resources = w.Get<engine::Resources>();
  if (!options_.assetsDir.empty()) resources.SetRoot(options_.assetsDir);
  assetsDir_ = resources.Root();
  // The canvas takes the window's proportion before anything is built on it.
  w.Get<engine::Application>().SetScreenSize(options_.width, options_.height);
  if (!w.Get<engine::Application>().SetDataPath(options_.dataDir)) {
    if (error) *error = "cannot use the data folder " + options_.dataDir;
    return false;
  }
  auto& settings = w.Get<engine::Settings>();
  settings.Load(assetsDir_.empty() ? "" : assetsDir_ + "/settings.json",
                options_.dataDir + "/settings.json");
  if (!options_.configUrl.empty()) settings.Set("remoteConfig.baseUrl", options_.configUrl);
  if (!options_.deeplink.empty()) settings.Set("deeplink.uri", options_.deeplink);
  if (!options_.attribution.empty()) {
    settings.Set("attribution.conversionData", options_.attribution);
  }
  // A store that cannot open its file has logged why and keeps the preferences in memory,
  // trying the file again at each flush; the game runs on either way.
  if (!w.Get<engine::KeyValueStore>().Open(options_.dataDir))
    w.GetLog().Warning("GameRunner : preferences live in memory until their file can be used.");

  auto& http = w.Get<engine::Http>();
  if (scriptedHttp_) {
    ApplyHttp();
  } else {
    http.SetBackend(std::make_unique<engine::CurlHttpBackend>());
  }
  ApplyAds();

  auto& audio = w.Get<engine::Audio>();
  if (options_.mute) audio.SetMuted(true);
  if (!options_.headless && !options_.mute) {
    auto backend = std::make_unique<engine::SdlAudioBackend>(assetsDir_);
    std::string why;
    if (backend->Open(&why)) {
      sdlAudio_ = backend.get();
      audio.SetBackend(std::move(backend));
    } else {
      w.GetLog().Warning("Audio : no sound device (" + why + "); playing silently.");
    }
  }

  if (!options_.headless && !window_) {
    window_ = std::make_unique<engine::SdlWindow>();
    if (!window_->Open("Rollhaven", options_.width, options_.height, error)) {
      window_.reset();
      return false;
    }
  }
  if (window_) {
    w.Get<engine::Application>().SetUrlOpener([this](const std::string& url) {
      if (world_) world_->GetLog().Info("Opening " + url + " in the browser.");
      SDL_OpenURL(url.c_str());
    });
  }
  return true;
}

bool GameRunner::Start(std::string* error) {
  if (!world_ || quit_) {
    if (!Prepare(error)) return false;
  }
  if (started_) return true;
  game::RegisterTemplates(*world_);
  game::BuildScene(*world_);
  WatchToasts();
  started_ = true;
  return true;
}

bool GameRunner::AttachTrace(std::string* error) {
  if (options_.trace.empty()) return true;
  if (!trace_.is_open()) {
    trace_.open(options_.trace, std::ios::out | std::ios::trunc);
    if (!trace_) {
      if (error) *error = "cannot write the trace file " + options_.trace;
      return false;
    }
  }
  world_->GetLog().SetTracer([this](engine::LogLevel level, std::string_view text) {
    trace_ << framesRun_ << " [" << engine::LogLevelName(level) << "] " << text << '\n';
    trace_.flush();
  });
  return true;
}

void GameRunner::WatchToasts() {
  for (const auto& root : world_->Roots()) {
    if (root->IsDestroyed()) continue;
    if (auto* ks = root->GetComponentInChildren<KS_Manager>(true)) {
      ks->onTipsShown = [this](const std::string& text, float seconds) {
        toasts_.push_back(
            {text, seconds, framesRun_, world_ ? world_->Time().RealtimeSinceStartup() : 0.0});
      };
      return;
    }
  }
}

void GameRunner::ApplyHttp() {
  if (!world_) return;
  auto& http = world_->Get<engine::Http>();
  engine::ScriptedHttpBackend* scripted = http.Scripted();
  if (!scripted) {
    scripted = static_cast<engine::ScriptedHttpBackend*>(
        &http.SetBackend(std::make_unique<engine::ScriptedHttpBackend>()));
  }
  scripted->ClearRules();
  for (const HttpRule& r : httpRules_) {
    if (r.fail) {
      scripted->FailLate(r.prefix, r.body, r.delaySeconds);
    } else {
      scripted->ReplyLate(r.prefix, r.status, r.body, r.delaySeconds);
    }
  }
}

void GameRunner::AddHttpReply(std::string prefix, long status, std::string body,
                              double delaySeconds) {
  scriptedHttp_ = true;
  httpRules_.push_back({std::move(prefix), false, status, std::move(body), delaySeconds});
  ApplyHttp();
}

void GameRunner::AddHttpFailure(std::string prefix, std::string error, double delaySeconds) {
  scriptedHttp_ = true;
  httpRules_.push_back({std::move(prefix), true, 0, std::move(error), delaySeconds});
  ApplyHttp();
}

void GameRunner::SetAdsAvailable(bool rewarded, bool available) {
  (rewarded ? rewardedAvailable_ : interstitialAvailable_) = available;
  ApplyAds();
}

void GameRunner::SetNextAdEnding(sdk::AdEnding ending) {
  if (world_) sdk::SimulatedAds::Of(*world_).SetNextEnding(ending);
}

void GameRunner::FailNextAd(std::string error) {
  if (world_) sdk::SimulatedAds::Of(*world_).FailNextShow(std::move(error));
}

void GameRunner::ApplyAds() {
  if (!world_) return;
  auto& ads = sdk::SimulatedAds::Of(*world_);
  if (rewardedAvailable_) ads.SetRewardedAvailable(*rewardedAvailable_);
  if (interstitialAvailable_) ads.SetInterstitialAvailable(*interstitialAvailable_);
}

void GameRunner::SetDeeplink(const std::string& uri) {
  options_.deeplink = uri;
  if (!world_) return;
  world_->Get<engine::Settings>().Set("deeplink.uri", uri);
  auto& plugin = world_->Get<sdk::DeepLinkPlugin>();
  plugin.SetUri(uri);
  // Once the game has started the plug-in, a new link arrives the way it would on a phone.
  if (Started() && plugin.StartCount() > 0) plugin.Start();
}

void GameRunner::SetAttribution(const std::string& text) {
  options_.attribution = text;
  if (!world_) return;
  world_->Get<engine::Settings>().Set("attribution.conversionData", text);
  auto& attribution = sdk::SimulatedAttribution::Of(*world_);
  attribution.SetConversionData(text);
  if (Started() && attribution.Initialized()) attribution.Start();
}

bool GameRunner::QuitRequested() const {
  return windowClosed_ || QuitSignalled();
}

void GameRunner::Pause(bool paused) {
  if (!world_ || quit_ || paused == paused_) return;
  paused_ = paused;
  world_->Pause(paused);
}

void GameRunner::Quit() {
  if (!world_ || quit_) return;
  world_->Quit();
  quit_ = true;
}

bool GameRunner::Pointer(PointerPhase phase, engine::Vec2 canvas, std::string* error) {
  if (!world_ || quit_) {
    if (error) *error = "the game is not running";
    return false;
  }
  // A shown ad covers the game: the finger reaches only the ad's close button.
  if (ShownAd()) {
    if (phase == PointerPhase::Down) pointerOnAd_ = true;
    if (phase == PointerPhase::Up && pointerOnAd_) {
      pointerOnAd_ = false;
      HandleAdOverlayTap(canvas);
    }
    return true;
  }
  pointerOnAd_ = false;
  auto& input = world_->Get<engine::UiInput>();
  switch (phase) {
    case PointerPhase::Down:
      input.PointerDown(canvas);
      break;
    case PointerPhase::Drag:
      input.PointerDrag(canvas);
      break;
    case PointerPhase::Up:
      input.PointerUp(canvas);
      break;
  }
  return true;
}

sdk::SimulatedAds* GameRunner::ShownAd() const {
  if (!world_) return nullptr;
  auto* ads = dynamic_cast<sdk::SimulatedAds*>(world_->TryGet<sdk::AdsService>());
  return ads && ads->Showing().active ? ads : nullptr;
}

bool GameRunner::AdShowing(std::string* what) const {
  sdk::SimulatedAds* ads = ShownAd();
  if (!ads) return false;
  if (what) {
    const engine::Vec2 close = AdCloseCentre(*world_);
    *what = std::string("the ") + (ads->Showing().rewarded ? "rewarded video" : "interstitial") +
            " on screen (close it at " + std::to_string(static_cast<int>(close.x)) + " " +
            std::to_string(static_cast<int>(close.y)) + ")";
  }
  return true;
}

void GameRunner::HandleAdOverlayTap(engine::Vec2 canvas) {
  sdk::SimulatedAds* ads = ShownAd();
  if (!ads) return;
  const engine::Vec2 close = AdCloseCentre(*world_);
  const float dx = canvas.x - close.x, dy = canvas.y - close.y;
  // ShownAd() said an ad is on screen, so both calls succeed; a false answer would only mean
  // the ad ended in this same frame, when a tap has nothing left to act on.
  const bool onClose = dx * dx + dy * dy <= kAdCloseRadius * kAdCloseRadius * 1.6f;
  (void)(onClose ? ads->CloseShownAd() : ads->ClickShownAd());
}

void GameRunner::PumpWindowEvents() {
  if (!window_) return;
  window_->PollEvents([this](const engine::WindowEvent& e) {
    using T = engine::WindowEvent::Type;
    switch (e.type) {
      case T::Quit:
        windowClosed_ = true;
        break;
      case T::Pause:
        Pause(true);
        break;
      case T::Resume:
        Pause(false);
        break;
      case T::PointerDown:
      case T::PointerDrag:
      case T::PointerUp: {
        const engine::Vec2 c = engine::SceneRenderer::TargetToCanvas(
            e.x, e.y, window_->Width(), window_->Height(),
            world_ ? engine::SceneRenderer::CanvasHeightOf(*world_)
                   : engine::Application::kCanvasHeight);
        const PointerPhase phase = e.type == T::PointerDown   ? PointerPhase::Down
                                   : e.type == T::PointerDrag ? PointerPhase::Drag
                                                              : PointerPhase::Up;
        // Refused only when no game runs, and then there is nothing to tell.
        (void)Pointer(phase, c, nullptr);
        break;
      }
    }
  });
}

void GameRunner::Frame() {
  if (!world_ || quit_) return;
  ++framesRun_;
  if (options_.headless) {
    // The world moves a fixed wall clock along with each step.
    world_->Step(kFixedStep);
    return;
  }
  const auto frameStart = std::chrono::steady_clock::now();
  PumpWindowEvents();
  const double dt =
      haveLastFrame_ ? std::chrono::duration<double>(frameStart - lastFrame_).count() : kFixedStep;
  lastFrame_ = frameStart;
  haveLastFrame_ = true;
  world_->Step(dt);

  if (EnsureRenderer(nullptr)) {
    // Only what changed since the last frame is drawn and shown: straight into the window's
    // own surface where its pixels are laid out as drawing lays them, else into a frame of
    // our own copied there.
    bool renewed = false;
    SDL_Surface* screen = window_->Surface(&renewed);
    bool presented = false;
    if (screen && engine::SceneRenderer::CanDrawOn(screen)) {
      if (frame_) {
        SDL_FreeSurface(frame_);
        frame_ = nullptr;
      }
      if (renewed) renderer_->ForgetLastFrame();
      presented = window_->Show(DrawFrame(screen, true));
    } else {
      const int w = std::max(1, window_->Width()), h = std::max(1, window_->Height());
      if (!frame_ || frame_->w != w || frame_->h != h) {
        if (frame_) SDL_FreeSurface(frame_);
        frame_ = engine::SceneRenderer::CreateTarget(w, h);
      }
      presented = frame_ && window_->Present(frame_, DrawFrame(frame_, true));
    }
    // A frame the window refused is skipped; one line says so, not one per frame.
    if (!presented && !presentFailed_)
      world_->GetLog().Warning(std::string("Window : a frame could not be shown (") +
                               SDL_GetError() + ").");
    presentFailed_ = !presented;
  }
  const int fps = world_->Time().TargetFrameRate();
  if (fps > 0) {
    std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                   std::chrono::duration<double>(1.0 / fps)));
  }
}

void GameRunner::Frames(int64_t count) {
  for (int64_t i = 0; i < count && !QuitRequested() && world_ && !quit_; ++i) Frame();
}

bool GameRunner::EnsureRenderer(std::string* error) {
  if (renderer_) return true;
  auto r = std::make_unique<engine::SceneRenderer>();
  std::string why;
  if (!r->Init(assetsDir_, &why)) {
    if (world_) world_->GetLog().Error("Renderer Error : " + why);
    if (error) *error = why;
    return false;
  }
  renderer_ = std::move(r);
  return true;
}

std::vector<SDL_Rect> GameRunner::DrawFrame(SDL_Surface* target, bool incremental) {
  const auto overlay = [this](engine::Painter& painter) { DrawAdOverlay(painter); };
  std::vector<SDL_Rect> changed;
  if (incremental) {
    changed = renderer_->RenderChanges(*world_, target, overlay);
  } else {
    renderer_->Render(*world_, target, overlay);
    changed.push_back({0, 0, target->w, target->h});
  }
  if (++framesDrawn_ == 1 && std::getenv("ROLLHAVEN_TIMING")) {
    // For the start-up measurement: from the process's first moment to the first picture.
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - ProcessStart())
            .count();
    std::fprintf(stderr, "rollhaven: first frame drawn %.1f ms after start\n", ms);
  }
  return changed;
}

void GameRunner::DrawAdOverlay(engine::Painter& r) {
  sdk::SimulatedAds* ads = ShownAd();
  if (!ads) return;
  const sdk::ShowingAd& ad = ads->Showing();
  const float W = engine::SceneRenderer::kCanvasWidth;
  const auto H = static_cast<float>(engine::SceneRenderer::CanvasHeightOf(*world_));
  r.FillRect({0, 0}, {W, H}, {0.03f, 0.03f, 0.06f, 0.94f});
  // A stand-in "advert": a bright card with a title, so the player sees what is going on. It
  // sits in the middle of a 1920 canvas, and stays there on a taller one.
  const float up = (H - engine::Application::kCanvasHeight) * 0.5f;
  r.FillRect({110, 620 + up}, {970, 1340 + up}, {0.98f, 0.78f, 0.18f, 1}, 48);
  r.FillRect({140, 650 + up}, {940, 1310 + up}, {0.99f, 0.92f, 0.55f, 1}, 36);
  // It says what it stands for; the placement is the game's internal name and stays off it.
  r.DrawText(ad.rewarded ? "Rewarded video" : "Advertisement", {540, 1160 + up}, 72,
             {0.25f, 0.12f, 0.02f, 1}, true);
  const int secondsLeft = static_cast<int>(std::ceil(std::max(0.0, ad.secondsLeft)));
  r.FillCircle({540, 900 + up}, 110, {0.18f, 0.12f, 0.35f, 1});
  r.DrawText(std::to_string(secondsLeft), {540, 900 + up}, 110, {1, 1, 1, 1}, true);
  r.DrawText(ad.rewarded ? "Watch to the end for your reward" : "The game goes on soon",
             {540, 720 + up}, 40, {0.35f, 0.2f, 0.05f, 1}, false);
  const engine::Vec2 close = AdCloseCentre(*world_);
  r.FillCircle(close, kAdCloseRadius, {1, 1, 1, 0.92f});
  r.DrawText("\xC3\x97", close, 84, {0.1f, 0.1f, 0.15f, 1}, true);
}

bool GameRunner::MeasureText(const engine::Text& text, engine::TextMeasure& out) {
  return EnsureRenderer(nullptr) && renderer_->MeasureText(text, out);
}

bool GameRunner::Screenshot(const std::string& path, std::string* error) {
  if (!world_) {
    if (error) *error = "no game to draw";
    return false;
  }
  if (!EnsureRenderer(error)) return false;
  SDL_Surface* s = engine::SceneRenderer::CreateTarget(options_.width, options_.height);
  if (!s) {
    if (error) *error = std::string("cannot make a picture: ") + SDL_GetError();
    return false;
  }
  DrawFrame(s, false);
  const bool ok = engine::PngWriter::Write(path, s->w, s->h, static_cast<const uint8_t*>(s->pixels),
                                           s->pitch, error);
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace app
