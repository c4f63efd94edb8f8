// The templates of the Kestrel sign-in pop-up and the Kestrel shop.
#pragma once

namespace engine {
class World;
}  // namespace engine

namespace KS_SignShopTemplates {

void Register(engine::World& world);

}  // namespace KS_SignShopTemplates
