// How the board's meshes look on the screen: the bricks ("Cube": a raised tile in its
// material's colour), the reward props ("Cylinder": a picture floating over its brick: coin,
// banknote, stack of notes, jackpot or question mark), the piece ("Piece": a pawn, drawn above
// the props) and the die ("Dice": its top face with the pips the die shows). Without a camera
// the view frames the brick ring across most of the screen's width.
#pragma once

namespace engine {
class World;
}

class BoardDrawers {
 public:
  // Canvas pixels the brick ring spans at most, across and (foreshortened) deep: 90% of the
  // 1080-pixel canvas width.
  static constexpr float kBoardSpan = 972.0f;
  // The canvas height of the ring's middle on a 1920-pixel canvas (30 below its middle; on
  // a taller one the ring keeps to the middle): the roll button stands there, inside the ring.
  static constexpr float kBoardCentreY = 930.0f;

  // Registers the board's mesh drawers and its framing with the world (again: replaces them).
  static void Register(engine::World& world);
};
