// Templates of the free raffle and the daily tasks pop-up, under the paths the Kestrel UI
// manager keeps for their kinds.
#pragma once

namespace engine {
class World;
}

namespace KS_RaffleTaskTemplates {

void Register(engine::World& world);

}  // namespace KS_RaffleTaskTemplates
