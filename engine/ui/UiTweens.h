// Tweens of UI values: a canvas group's alpha, a graphic's (image's, text's) alpha or colour,
// and an image's fill amount. Built on the generic engine::To, so they follow its rules: the
// owner component and the target must both stay alive (either dying ends the tween silently),
// the tween starts on the next frame and defaults to the OutQuad ease.
//
//   engine::Fade(this, panelGroup, 0.0f, 0.3).OnComplete([this] { Close(); });
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Component;
class Graphic;
class Image;

// A null target gives an error line (in the owner's world) and a dead handle.
Tween Fade(Component* owner, CanvasGroup* target, float endAlpha, double duration);
// The alpha of the graphic's own colour (an Image or a Text); its rgb stays as it is each frame.
Tween Fade(Component* owner, Graphic* target, float endAlpha, double duration);
// The graphic's whole colour, alpha included.
Tween ColorTo(Component* owner, Graphic* target, Color endValue, double duration);
// The image's fillAmount (0..1); only visible when the image has a fill method.
Tween FillTo(Component* owner, Image* target, float endValue, double duration);

}  // namespace engine
