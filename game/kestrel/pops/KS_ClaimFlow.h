// What the claim pop-ups and the gift box share: the step that follows every close, and the
// bookkeeping that ties a video's or an interstitial's callback to the showing that asked for
// it. The pop-ups are kept between showings, so a callback that comes late (a video that was
// still being waited for when the player declined) would otherwise act on a closed pop-up or
// on the next reward shown in it.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/Ref.h"
#include "engine/task/Routine.h"

namespace engine {
class Image;
class World;
}  // namespace engine

// The step after a claim pop-up closes: a pending gift box opens next, else a pending rate-us
// prompt, else the menu bar shows its pending guide.
void KS_RunAfterCloseStep();

// `amount` times `multiple` in single precision, truncated towards zero. A product beyond
// what an int holds (a request with an absurd multiple) stops at the int's limit; NaN is 0.
int KS_ClaimAmount(float multiple, int amount);

// A give-up button drawn only by its image: shown white and tappable, or clear and not a target.
void KS_SetGiveUpShown(const engine::Ref<engine::Image>& image, bool shown);
// Brings a hidden give-up button in: after one real second its colour grows from clear by 2 a
// real second, then it is white and tappable. One already showing stays as it is.
engine::Routine KS_FadeInGiveUp(engine::World& world, engine::Ref<engine::Image> image);

class KS_ClaimShowing {
 public:
  // A new showing: open, nothing decided yet.
  void Begin();
  // The player's choice is made (claimed, declined, given up, opened): the offer is over.
  void Settle() { settled_ = true; }
  // The pop-up is closing.
  void End() { open_ = false; }

  bool IsOpen() const { return open_; }
  // Open and undecided: the offer may still pay, reveal or grant.
  bool IsOffering() const { return open_ && !settled_; }

  // `fn` bound to the current showing: it runs only while that showing is still the current
  // one and open, and (with `whileOffering`) undecided. Nothing runs once `owner` is gone.
  std::function<void()> Bind(const engine::Tracked& owner, std::function<void()> fn,
                             bool whileOffering);

 private:
  uint64_t id_ = 0;
  bool open_ = false;
  bool settled_ = false;
};
