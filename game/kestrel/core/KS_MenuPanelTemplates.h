// The Kestrel menu bar's template: the top bar (back, cash, gold, special token), the bottom bar
// of game buttons with the sign-in button, the scratch-out shortcut with its hand, and the
// forced guide's mask and frame.
#pragma once

namespace engine {
class World;
}  // namespace engine

namespace KS_MenuPanelTemplates {

void Register(engine::World& world);

}  // namespace KS_MenuPanelTemplates
