#pragma once

#include "engine/math.h"
#include "engine/ui/label.h"
#include "platform/sdl/text_fit.h"
#include "platform/sdl/text_renderer.h"

namespace torchward::sdl {

// What a label in a node of this size asks to have drawn, at this many pixels per unit.
TextRequest LabelTextRequest(const engine::Label& label, engine::Vec2 nodeSize,
                             float pixelsPerUnit);

FitRequest FitRequestOf(const TextRequest& request);

// The x of the text's centre from the node's centre, in node units: aligned text keeps to its
// side of the node.
float AlignedTextOffset(engine::TextAlignment alignment, float textWidth, float nodeWidth);

}  // namespace torchward::sdl
