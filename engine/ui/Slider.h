// A value between a minimum and a maximum, shown by a fill rectangle (and optionally a handle)
// whose anchors follow the value, and set by dragging when interactable. The value is always
// kept inside the range; listeners hear only real changes.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  // Called with the new value after every change that moves it.
  UiEvent<float> onValueChanged{LifeToken()};
  Ref<Object> fillRect;    // optional; its anchors span from the start to the value
  Ref<Object> handleRect;  // optional; its anchors sit at the value
  Direction direction = Direction::LeftToRight;

  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  // Either bound may be set first: the range is the span between them, and the value is
  // pulled back inside it (listeners hear the move). NaN is refused with an error line.
  void SetMinValue(float v);
  void SetMaxValue(float v);
  float Value() const { return value_; }
  // Clamped into the range; NaN is refused with an error line and the value stays.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // 0 at the minimum, 1 at the maximum (0 when the range is empty).
  float NormalizedValue() const;
  void SetNormalizedValue(float t);
  // Re-applies the fill and handle anchors (done on every change and when enabled).
  void UpdateVisuals();

  void OnEnable() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 private:
  void Set(float v, bool notify);
  void SetFromPointer(Vec2 screen);

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
};

}  // namespace engine
