// The static `Instance` pointer a manager class keeps: set when the component is created and
// cleared when it is destroyed. When a second object takes the slot while the first is still
// alive, an error line names the class (the scene holds one of each manager); the newer object
// takes the slot all the same, and the older one's clearing leaves the newer one in place.
#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace engine {

namespace instanceslot {
// The life token of the object that holds T's slot: the slot is checked without reading the
// pointer, which may be left over from a world that is gone.
template <class T>
inline std::weak_ptr<const void> holderLife;

// Writes "<className> Instance : a second live object takes it (<object>)." to self's log.
void ReportSecondLive(const Component& self, const char* className);
}  // namespace instanceslot

// Makes `self` the instance held in `slot` (the class's static field).
template <class T>
void TakeInstance(T*& slot, T* self, const char* className) {
  if (slot && slot != self && !instanceslot::holderLife<T>.expired())
    instanceslot::ReportSecondLive(*self, className);
  slot = self;
  instanceslot::holderLife<T> = self->LifeToken();
}

// Clears `slot` when it still holds `self`; a slot another object took stays as it is.
template <class T>
void ReleaseInstance(T*& slot, const T* self) {
  if (slot != self) return;
  slot = nullptr;
  instanceslot::holderLife<T>.reset();
}

}  // namespace engine
