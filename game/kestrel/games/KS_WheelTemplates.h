// The lucky wheel's template: the wheel with its twelve segments in segment order, the pointer
// and its highlight, the ticket count, the lock overlay and the spin button.
#pragma once

namespace engine {
class World;
}  // namespace engine

namespace KS_WheelTemplates {

void Register(engine::World& world);

}  // namespace KS_WheelTemplates
