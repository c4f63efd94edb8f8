// The fortune cards' template: the pop-up frame with its title banner and close button, six
// cards on two rows (each a node holding its face with icon and amount, its back, which takes
// the tap, and its video badge), the six shuffle slots on the same rows and the three places
// where picked cards come to rest.
#pragma once

namespace engine {
class World;
}  // namespace engine

namespace KS_FortuneTemplates {

void Register(engine::World& world);

}  // namespace KS_FortuneTemplates
