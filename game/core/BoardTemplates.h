// The classic board's templates: the board scene (the main object with GameManager and its
// companions, the 28-brick ring with corners 6, 13, 20 and 27, the piece, the die, the prop
// parents, the background, the coin flight and the effects) under "Scenes/Board", and the five
// reward props under "SpecialBrick/". Register once per world before instantiating.
#pragma once

#include "engine/scene/World.h"

class BoardTemplates {
 public:
  static constexpr const char* kBoard = "Scenes/Board";
  static constexpr int kCoinCount = 8;  // coins in one flight

  // Registers every board template in `world` (again: replaces them).
  static void Register(engine::World& world);
  // Builds the board scene at the root; the root of the main object comes back.
  static engine::Object* BuildBoard(engine::World& world, engine::Object* parent);
};
