// The template of the Kestrel dice board.
#pragma once

namespace engine {
class World;
}  // namespace engine

namespace KS_DiceTemplates {

void Register(engine::World& world);

}  // namespace KS_DiceTemplates
