/*
 * Keeps a slider's value within its bounds and moves the fill and handle anchors to match. Value
 * setters, bound setters and pointer input all end in Set, which clamps, stores, updates the
 * anchors and then notifies if asked. Pointer input is first turned into a fraction along the
 * track, mirroring the mapping UpdateVisuals uses.
 */
#include "engine/ui/Slider.h"

#include <cmath>
#include <string>

#include "engine/scene/World.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

bool IsNan(float v) {
  return std::isnan(v);
}

}  // namespace

void Slider::SetMinValue(float v) {
  if (IsNan(v)) {
    GetWorld().GetLog().Error("Slider " + Name() + " Error : minValue NaN ignored.");
    return;
  }
  minValue_ = v;
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  if (IsNan(v)) {
    GetWorld().GetLog().Error("Slider " + Name() + " Error : maxValue NaN ignored.");
    return;
  }
  maxValue_ = v;
  Set(value_, true);
}

void Slider::SetValue(float v) {
  Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
  Set(v, false);
}

void Slider::Set(float v, bool notify) {
  if (IsNan(v)) {
    GetWorld().GetLog().Error("Slider " + Name() + " Error : value NaN ignored.");
    return;
  }
  // Bounds may be reversed, so they are sorted first: with minimum 10 and maximum 0, a value of 12
  // still clamps to 10.
  float lo = std::min(minValue_, maxValue_);
  float hi = std::max(minValue_, maxValue_);
  float next = Clamp(v, lo, hi);
  bool changed = next != value_;
  value_ = next;
  // Runs even when the value is unchanged, since a moved bound shifts the fraction: 5 in 0..10
  // sits at 0.5, but in 0..20 at 0.25. It precedes the listeners, so they find value and anchors
  // already updated.
  UpdateVisuals();
  if (changed && notify) {
    std::string what = "Slider " + Name() + " onValueChanged";
    onValueChanged.Invoke(GetWorld().GetLog(), what.c_str(), value_);
  }
}

float Slider::NormalizedValue() const {
  // The span keeps its sign, so a reversed range works too: 7.5 between 10 and 0 gives -2.5 / -10
  // = 0.25.
  float span = maxValue_ - minValue_;
  if (span == 0.0f) return 0.0f;
  return Clamp01((value_ - minValue_) / span);
}

void Slider::SetNormalizedValue(float t) {
  if (IsNan(t)) {
    GetWorld().GetLog().Error("Slider " + Name() + " Error : normalized value NaN ignored.");
    return;
  }
  SetValue(minValue_ + (maxValue_ - minValue_) * Clamp01(t));
}

void Slider::UpdateVisuals() {
  float t = NormalizedValue();
  bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  int axis = vertical ? 1 : 0;
  auto setAxis = [axis](Vec2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
  if (Object* fill = fillRect.get()) {
    Transform& ft = fill->GetTransform();
    Vec2 lo = ft.AnchorMin();
    Vec2 hi = ft.AnchorMax();
    // Reversed directions grow from the far end: t = 0.25 spans 0.75 to 1 instead of 0 to 0.25.
    // The other axis keeps its anchors.
    setAxis(lo, reverse ? 1.0f - t : 0.0f);
    setAxis(hi, reverse ? 1.0f : t);
    ft.SetAnchors(lo, hi);
  }
  if (Object* handle = handleRect.get()) {
    Transform& ht = handle->GetTransform();
    Vec2 lo = ht.AnchorMin();
    Vec2 hi = ht.AnchorMax();
    float at = reverse ? 1.0f - t : t;
    setAxis(lo, at);
    setAxis(hi, at);
    ht.SetAnchors(lo, hi);
  }
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEvent& e) {
  SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
  SetFromPointer(e.position);
}

void Slider::SetFromPointer(Vec2 screen) {
  if (!IsInteractable()) return;
  // The track is the fill's parent when there is one, else the slider's own rectangle.
  const Transform* track = &GetTransform();
  if (Object* fill = fillRect.get(); fill && fill->Parent())
    track = &fill->Parent()->GetTransform();
  Vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, screen, local)) return;
  Vec2 size = track->RectSize();
  Vec2 rel = local - track->RectMin();
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  float extent = vertical ? size.y : size.x;
  // Guards the division below against a collapsed track.
  if (extent <= 0.0f) return;
  float t = Clamp01((vertical ? rel.y : rel.x) / extent);
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.0f - t;
  SetNormalizedValue(t);
}

}  // namespace engine
