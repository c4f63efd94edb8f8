// The game's drawn pictures: the reward kinds (gold, cash, gifts, gift cards, diamonds, fruits,
// lucky sevens, tickets, dice energy, phones and their puzzle pieces), the scratch card's
// symbols, the dice board's bricks, the slot machine, the prize wheel, the buttons that open a
// screen and the pointing hand (the guide's and the scratching one), each a small picture made of
// the painter's shapes (an outline, shaded parts, a highlight). Atlas sprites name them by their
// "picture" field; the engine draws such a sprite with the drawer registered here, so every
// screen that shows a kind shows the one look. Their colours come from the look book's palette.
#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace pictures {

// Registers every picture with the world's picture drawers, its colours read from the look
// book once (an error line for a colour the book lacks).
void Register(engine::World& world);

// The names of the pictures Register provides, sorted.
std::vector<std::string> Names();

// The palette colours the pictures are drawn in.
std::vector<std::string> Inks();

}  // namespace pictures
