/*
 * Awake gathers the child coins, their images and their laid-out positions in three lists that
 * share one index. Each showing moves the coins to the centre, sets their picture and starts
 * CoinFly, which spreads them, pauses and draws them to the counter. CoinFly then hides the
 * object, so that the next showing can run OnEnable again.
 */
#include "game/core/CoinCollect.h"

#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"

void CoinCollect::Awake() {
  engine::Object& self = GetObject();
  for (std::size_t i = 0; i < self.ChildCount(); ++i) {
    engine::Object* child = self.GetChild(i);
    coins.emplace_back(child);
    coinImages.emplace_back(child->GetComponent<engine::Image>());
    coinStartPositions.push_back(child->GetTransform().LocalPosition());
  }
  goldSprite = GetWorld().Get<engine::Resources>().LoadSprite("gold");
}

void CoinCollect::OnEnable() {
  GameManager* game = GameManager::Instance;
  if (!cashSprite) {
    const bool cashMode = game && game->GetShowExchange();
    cashSprite = GetWorld().Get<engine::Resources>().LoadSprite(cashMode ? "cashB" : "cashA");
  }
  // Settled before CoinFly starts, since the routine picks its target counter from this flag.
  isGold = game ? game->coinCollectIsGold : true;
  for (std::size_t i = 0; i < coins.size(); ++i) {
    if (coins[i]) coins[i]->GetTransform().SetLocalPosition(engine::Vec3::Zero());
    if (coinImages[i]) coinImages[i]->sprite = isGold ? goldSprite : cashSprite;
  }
  StartRoutine("CoinFly", CoinFly());
}

engine::Routine CoinCollect::CoinFly() {
  GameManager* game = GameManager::Instance;
  engine::Object* target =
      game ? (isGold ? game->goldTrans.get() : game->cashTrans.get()) : nullptr;
  // Nothing to fly (or nowhere to go): end at once rather than wait for a coin that is not there.
  if (!target || coins.empty()) {
    GetObject().SetActive(false);
    co_return;
  }
  engine::World& world = GetWorld();
  float t = 0;
  while (t <= 1) {
    // Progress grows by 2 a second, so the burst takes about half a second: after 0.25 seconds a
    // coin is halfway out.
    t += 2.0f * static_cast<float>(world.Time().DeltaTime());
    for (std::size_t i = 0; i < coins.size(); ++i) {
      if (coins[i])
        coins[i]->GetTransform().SetLocalPosition(
            engine::Vec3::Lerp(engine::Vec3::Zero(), coinStartPositions[i], t));
    }
    co_await engine::NextFrame();
  }
  co_await engine::WaitGame(0.4);
  const engine::Vec3 goal = target->GetTransform().Position();
  // k goes up by one a frame and coin i moves only once k reaches i, so the coins set off one
  // frame apart.
  for (std::size_t k = 0;; ++k) {
    for (std::size_t i = 0; i <= k && i < coins.size(); ++i) {
      if (!coins[i]) continue;
      engine::Transform& c = coins[i]->GetTransform();
      // Covers a tenth of the remaining way: 100 units left become 90, then 81. The goal is only
      // approached, hence the distance limit of 0.1 below.
      c.SetPosition(engine::Vec3::Lerp(c.Position(), goal, 0.1f));
    }
    // The last coin sets off last, so its arrival ends the flight for all; if it is gone, the
    // flight ends too.
    engine::Object* last = coins.back().get();
    if (!last || engine::Vec3::Distance(last->GetTransform().Position(), goal) < 0.1f) break;
    co_await engine::NextFrame();
  }
  GetObject().SetActive(false);
}
