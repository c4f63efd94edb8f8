// A tappable button: listeners run when a press and release land on it while it is
// interactable (UiInput decides that), or when Click() is called. Listeners may remove
// themselves or others, add more, or destroy the button while a click runs.
#pragma once

#include <functional>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
 public:
  // Runs the listeners; the call stops once the button is destroyed by one of them.
  UiEvent<> onClick{LifeToken()};

  // Returns an id for RemoveListener; an empty function is ignored (-1).
  int AddListener(std::function<void()> fn) { return onClick.AddListener(std::move(fn)); }
  void RemoveListener(int id) { onClick.RemoveListener(id); }
  void RemoveAllListeners() { onClick.RemoveAllListeners(); }
  // Runs the click listeners now, interactable or not (taps check that before calling).
  void Click();

  void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace engine
