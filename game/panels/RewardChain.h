// The last links of the chain that runs when a classic reward panel closes (the reward, jackpot
// and rate-us panels end the same way): the Kestrel go-to-draw pop-up when it is due, else the
// Kestrel force guide, and then the roll is released.
#pragma once

class GameManager;

namespace rewardchain {

// Shows the go-to-draw pop-up or the force guide, then sets canRollDice.
void ShowGotoDrawOrGuideThenReleaseRoll(GameManager& game);

}  // namespace rewardchain
