/*
 * Plays a reward as icons that burst from a start point and land one by one on a target.
 * FlyToTarget is the way in: it stores the request, has PrepareIcons scatter the places and dress
 * the icons, then starts the FlyIcons routine, which moves them frame by frame. The two sides
 * share spreadPositions, whose size is the number of icons in flight, and flyIconsLeft, which
 * tells a later FlyToTarget whether the effect it replaces was cut short. Icons are pooled: they
 * are hidden through their alpha and reused by the next effect.
 */
#include "game/kestrel/pops/KS_Pop_FlyReward.h"

#include <algorithm>
#include <utility>

#include "engine/app/Application.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_UIManager.h"

namespace {
constexpr float kBurstRate = 5;     // the burst covers its way in 0.2 real seconds
constexpr float kBurstEnd = 0.2f;   // real seconds of the burst
constexpr float kBounceEnd = 0.3f;  // the bounce runs until this time since the burst began
constexpr double kWaitSeconds = 0.5;
constexpr float kFlightRate = 5;  // a flight lasts 0.2 real seconds
constexpr float kFlightStagger = 0.3f;
}  // namespace

// The template's own icon becomes entry 0 of both lists. flyIcons and flyImages grow together, so
// one index means the same icon in both. A screen 1080 wide gives a spacing of 108.
void KS_Pop_FlyReward::Awake() {
  canvasGroup = GetComponent<engine::CanvasGroup>();
  SetShown(false);
  if (go_FlyOne) {
    flyIcons.emplace_back(go_FlyOne.get());
    flyImages.emplace_back(go_FlyOne->GetComponent<engine::Image>());
  }
  iconSpacing = static_cast<float>(GetWorld().Get<engine::Application>().ScreenWidth()) * 0.1f;
}

void KS_Pop_FlyReward::OnEnable() {
  // Tried again at each enabling until the manager has handed over an atlas, then kept.
  if (!flyAtlas && KS_UIManager::Instance)
    flyAtlas = KS_UIManager::Instance->GetSpriteAtlas(static_cast<int>(KS_PopPanelType::ShopPanel));
}

void KS_Pop_FlyReward::SetShown(bool shown) {
  if (!canvasGroup) return;
  canvasGroup->alpha = shown ? 1.0f : 0.0f;
  canvasGroup->blocksRaycasts = shown;
}

void KS_Pop_FlyReward::FlyToTarget(engine::Vec3 start, engine::Vec3 target, int count,
                                   KS_FlyRewardType kind, ArrivalCallback callback,
                                   CutCallback onCut) {
  // What the effect being replaced still owed: its icons stop here, so its count is refreshed
  // once by whoever it was flying for.
  const KS_FlyRewardType cutKind = flyKind;
  // Read before the new request overwrites the fields. Replaced after 3 of 8 icons, an effect has
  // 5 left and its callback is taken; one that ran to its end has 0 left and is told nothing.
  CutCallback cut = flyIconsLeft > 0 ? std::move(flyCutCallback) : CutCallback{};
  flyCutCallback = std::move(onCut);
  flyStartPosition = start;
  flyTargetPosition = target;
  flyKind = kind;
  flyIconCount = count;
  PrepareIcons();
  SetShown(true);
  // The old routine indexes spreadPositions, which PrepareIcons has just refilled, perhaps with
  // fewer entries, so it must not resume.
  if (flyRoutineHandle) StopRoutine(flyRoutineHandle);
  // The places really filled, which can be fewer than asked for when icons could not be made.
  flyIconsLeft = static_cast<int>(spreadPositions.size());
  // Told after the old routine is stopped and the new request is stored, with the old effect's
  // kind rather than the new one.
  if (cut) cut(cutKind);
  flyRoutineHandle = StartRoutine("FlyIcons", FlyIcons(kind, std::move(callback)));
}

engine::SpritePtr KS_Pop_FlyReward::IconSprite(KS_FlyRewardType kind) {
  if (auto it = flySpriteCache.find(kind); it != flySpriteCache.end()) return it->second;
  engine::SpritePtr sprite =
      flyAtlas ? flyAtlas->GetSprite(kSpritePrefix + KS_Name(kind)) : nullptr;
  flySpriteCache[kind] = sprite;
  return sprite;
}

void KS_Pop_FlyReward::PrepareIcons() {
  spreadPositions.clear();
  flyIconCount = std::clamp(flyIconCount, 0, MaxFlyIcons);
  const int n = flyIconCount;
  const float s = iconSpacing;
  engine::World& world = GetWorld();
  if (go_FlyOne && flyIconTemplate) {
    engine::Object* parent = go_FlyOne->Parent();
    while (static_cast<int>(flyIcons.size()) < n) {
      engine::Object* copy = world.Instantiate(flyIconTemplate, parent);
      // A failed copy ends the growth; the effect then runs with the icons there are, as `icons`
      // below is the smaller of the two counts.
      if (!copy) break;
      flyIcons.emplace_back(copy);
      flyImages.emplace_back(copy->GetComponent<engine::Image>());
    }
  }
  // Offsets centred on 0, step s: the middle one first for an odd count, the two halves for an
  // even one, then outwards in pairs.
  std::vector<float> offsets;
  // With s = 108, five icons get 0, 108, -108, 216, -216 and four get 54, -54, 162, -162:
  // neighbours are one step apart either way.
  if (n % 2 == 1) {
    offsets.push_back(0);
    for (int k = 1; k <= (n - 1) / 2; ++k) {
      offsets.push_back(static_cast<float>(k) * s);
      offsets.push_back(-static_cast<float>(k) * s);
    }
  } else if (n > 0) {
    offsets.push_back(s / 2);
    offsets.push_back(-s / 2);
    for (int k = 1; k <= n / 2 - 1; ++k) {
      offsets.push_back((static_cast<float>(k) + 0.5f) * s);
      offsets.push_back(-(static_cast<float>(k) + 0.5f) * s);
    }
  }
  engine::SpritePtr sprite = IconSprite(flyKind);
  const int icons = std::min(n, static_cast<int>(flyIcons.size()));
  for (int i = 0; i < icons; ++i) {
    // Each offset is erased once drawn, so no two icons share a place. There are n offsets and at
    // most n icons, so the list cannot run out.
    const int r = world.Rand().Range(0, static_cast<int>(offsets.size()));
    spreadPositions.push_back(flyStartPosition +
                              engine::Vec3{offsets[static_cast<std::size_t>(r)], 0, 0});
    offsets.erase(offsets.begin() + r);
    if (engine::Image* img = flyImages[static_cast<std::size_t>(i)].get()) {
      // Brings back the alpha that an earlier arrival, or the loop below, set to 0.
      img->color = engine::Color::White();
      img->sprite = sprite;
    }
  }
  // Pooled icons beyond this effect's count: after an effect of 8, one of 3 blanks icons 3 to 7.
  for (std::size_t i = static_cast<std::size_t>(icons); i < flyImages.size(); ++i) {
    if (engine::Image* img = flyImages[i].get()) img->color.a = 0;
  }
}

// Kind and callback are taken by value, so they live in the routine across its waits.
engine::Routine KS_Pop_FlyReward::FlyIcons(KS_FlyRewardType kind, ArrivalCallback callback) {
  engine::World& world = GetWorld();
  const int n = static_cast<int>(spreadPositions.size());
  auto place = [this](int i, engine::Vec3 p) {
    if (engine::Object* icon = flyIcons[static_cast<std::size_t>(i)].get())
      icon->GetTransform().SetPosition(p);
  };
  auto realDelta = [&world] { return static_cast<float>(world.Time().UnscaledDeltaTime()); };
  float spreadTime = 0;
  const float height = 50;
  co_await engine::NextFrame();
  // Burst: out to the spread positions with a hop that peaks at 0.1 s.
  while (spreadTime <= kBurstEnd) {
    spreadTime += realDelta();
    const float t = spreadTime;
    // The hop is 0 at 0 s and 0.2 s and 50 at 0.1 s.
    const float hop = height - 5000.0f * (t - 0.1f) * (t - 0.1f);
    for (int i = 0; i < n; ++i) {
      engine::Vec3 p = engine::Vec3::Lerp(
          flyStartPosition, spreadPositions[static_cast<std::size_t>(i)], kBurstRate * t);
      place(i, p + engine::Vec3{0, hop, 0});
    }
    co_await engine::NextFrame();
  }
  // The last burst step can run past 0.2 s, so the icons are set on their exact places before the
  // bounce.
  for (int i = 0; i < n; ++i) place(i, spreadPositions[static_cast<std::size_t>(i)]);
  co_await engine::NextFrame();
  // Bounce: a second, smaller hop that peaks at 0.25 s.
  while (spreadTime <= kBounceEnd) {
    spreadTime += realDelta();
    const float t = spreadTime;
    // Starts from 0 at 0.2 s, where the burst ended, reaches 20 at 0.25 s and is back at 0 at 0.3
    // s; spreadTime runs on from the burst.
    const float hop = 20.0f - 8000.0f * (t - 0.25f) * (t - 0.25f);
    for (int i = 0; i < n; ++i)
      place(i, spreadPositions[static_cast<std::size_t>(i)] + engine::Vec3{0, hop, 0});
    co_await engine::NextFrame();
  }
  // Half a real second, whatever the time scale (also at 0).
  co_await engine::WaitReal(kWaitSeconds);
  float flyTime = 0;
  int startIndex = 0;
  if (n > 0) {
    co_await engine::NextFrame();
    // Flight: icon i leaves 0.06 s after icon i - 1 and arrives 0.2 s after it leaves.
    while (startIndex < n) {
      flyTime += kFlightRate * realDelta();
      for (int i = startIndex; i < n; ++i) {
        // Progress of icon i: 0 when it leaves, 1 when it arrives. Icon 2 leaves at flyTime 0.6
        // (0.12 s) and arrives at 1.6 (0.32 s).
        const float p = flyTime - kFlightStagger * static_cast<float>(i);
        if (p >= 1) {
          // Progress falls as i grows, so icons arrive in index order and one long frame can land
          // several. The counts are updated before the callback, which therefore finds this icon
          // already counted as arrived.
          startIndex = i + 1;
          flyIconsLeft = n - startIndex;
          if (engine::Image* img = flyImages[static_cast<std::size_t>(i)].get()) img->color.a = 0;
          if (callback) callback(kind);
          if (KS_Manager::Instance) KS_Manager::Instance->Play_FlyOver();
        } else {
          place(i, engine::Vec3::Lerp(spreadPositions[static_cast<std::size_t>(i)],
                                      flyTargetPosition, p));
        }
      }
      // No wait after the last arrival: the effect hides in that same frame.
      if (startIndex < n) co_await engine::NextFrame();
    }
  }
  SetShown(false);
  flyIconsLeft = 0;
  flyRoutineHandle = {};
}
