/*
 * Turns a node's chain of local transforms into a position, angle and signed scale on the screen.
 * WorldFrame climbs to the root and combines the frames on the way back, ComputeNodeQuad applies
 * the camera, and RectOf and Flip put the result in the form SDL draws.
 */
#include "platform/sdl/node_quad.h"

#include <cmath>

#include "engine/node.h"

namespace torchward::sdl {
namespace {

struct Frame {
  engine::Vec2 position;
  float angle = 0;
  engine::Vec2 scale{1, 1};
};

engine::Vec2 Rotate(engine::Vec2 v, float degrees) {
  const float radians = degrees * engine::kDegreesToRadians;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The node's world frame, built from the local transforms the way Node::WorldPosition does.
Frame WorldFrame(const engine::Node& node) {
  const engine::Vec3 euler = node.LocalEulerAngles();
  const engine::Vec3 scale = node.LocalScale();
  // At y = 60 the width halves, since the cosine is 0.5; at 180 it is -1, full width but mirrored.
  const engine::Vec2 own{scale.x * std::cos(euler.y * engine::kDegreesToRadians),
                         scale.y * std::cos(euler.x * engine::kDegreesToRadians)};
  const engine::Vec2 position = node.LocalPosition().XY();
  const engine::Node* parent = node.Parent();
  if (parent == nullptr) {
    return {position, euler.z, own};
  }
  const Frame up = WorldFrame(*parent);
  // The parent's scale applies before its rotation. With a parent scaled by 2 and turned 90
  // degrees, a child at (10, 0) becomes (20, 0) and then (0, 20).
  const engine::Vec2 offset = Rotate({position.x * up.scale.x, position.y * up.scale.y}, up.angle);
  return {up.position + offset, up.angle + euler.z, {up.scale.x * own.x, up.scale.y * own.y}};
}

}  // namespace

SDL_FRect NodeQuad::RectOf(engine::Vec2 offset, engine::Vec2 size) const {
  const engine::Vec2 at = centre + Rotate({offset.x * scale.x, offset.y * scale.y}, angle);
  // SDL's rectangle needs a positive size, so the sign is dropped here and comes back through
  // Flip.
  const float width = std::abs(size.x * scale.x);
  const float height = std::abs(size.y * scale.y);
  return {at.x - width / 2, at.y - height / 2, width, height};
}

SDL_RendererFlip NodeQuad::Flip() const {
  int flip = SDL_FLIP_NONE;
  if (scale.x < 0) {
    flip |= SDL_FLIP_HORIZONTAL;
  }
  if (scale.y < 0) {
    flip |= SDL_FLIP_VERTICAL;
  }
  return static_cast<SDL_RendererFlip>(flip);
}

NodeQuad ComputeNodeQuad(const engine::Node& node, const engine::Camera& camera) {
  const Frame frame = WorldFrame(node);
  // The camera scales both axes equally, so the angle needs no correction.
  const float pixels = camera.Scale();
  return {camera.WorldToScreen(frame.position),
          frame.angle,
          {frame.scale.x * pixels, frame.scale.y * pixels}};
}

}  // namespace torchward::sdl
