#pragma once

#include <SDL.h>

#include "engine/camera.h"
#include "engine/math.h"

namespace torchward::engine {
class Node;
}

namespace torchward::sdl {

// Where a node's rectangle lands on the screen: its centre, its rotation and how many screen
// pixels one local unit spans along each of its axes. The transform is the engine's (parent
// scale and rotation carried down), with one addition for drawing: a rotation about the
// vertical axis squashes the node horizontally by cos(y), and one about the horizontal axis
// squashes it vertically by cos(x), past 90 degrees mirrored, so a card flip reads as a flip
// and the card's children close in on its middle with it.
struct NodeQuad {
  engine::Vec2 centre;  // screen pixels
  float angle = 0;      // degrees, clockwise on screen
  engine::Vec2 scale;   // signed screen pixels per local unit; negative is mirrored

  // The screen rectangle, before rotation about its own centre, of a rectangle of the node
  // given by its centre's offset from the node's centre and its size, in local units.
  SDL_FRect RectOf(engine::Vec2 offset, engine::Vec2 size) const;
  SDL_RendererFlip Flip() const;
  bool Visible() const { return scale.x != 0 && scale.y != 0; }
};

NodeQuad ComputeNodeQuad(const engine::Node& node, const engine::Camera& camera);

}  // namespace torchward::sdl
