// How the board's meshes look on the screen: the bricks ("Cube": a raised tile in its
// material's colour), the reward props ("Cylinder": a coin standing on its brick, lettered by
// kind), the piece ("Piece": a pawn) and the die ("Dice": its top face with the pips the die
// shows). Without a camera the view frames the brick ring between the screen's side columns.
#pragma once

namespace engine {
class World;
}

class BoardDrawers {
 public:
  // Canvas pixels the brick ring spans at most, across and (foreshortened) deep.
  static constexpr float kBoardSpan = 720.0f;

  // Registers the board's mesh drawers and its framing with the world (again: replaces them).
  static void Register(engine::World& world);
};
