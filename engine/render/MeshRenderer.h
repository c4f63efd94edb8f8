// A mesh renderer stand-in: which mesh an object shows (by name) and with which material.
// `sharedMaterial` may be shared by many renderers; GetMaterial() gives this renderer its own
// copy on first use, so changing it changes only this renderer. The window draws what it can.
#pragma once

#include <string>
#include <utility>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::MeshRenderer;
  using KindClass = MeshRenderer;
  ComponentKind Kind() const override { return kKind; }

  std::string mesh;  // the kind of mesh, as the template names it; its drawer is registered by kind

  // The material as set by the template; setting it drops this renderer's own copy.
  const MaterialPtr& SharedMaterial() const { return shared_; }
  void SetSharedMaterial(MaterialPtr material);
  // This renderer's own material: a copy of the shared one made on first call (null when
  // there is none). Later changes to the shared material do not reach the copy.
  MaterialPtr GetMaterial();
  // Assigning a material is the same as SetSharedMaterial: the renderer draws `material`
  // itself, and the next GetMaterial copies it, so the caller's material is never changed.
  void SetMaterial(MaterialPtr material) { SetSharedMaterial(std::move(material)); }
  // What is drawn: the own copy when made, else the shared material.
  const MaterialPtr& DrawnMaterial() const { return own_ ? own_ : shared_; }

 private:
  MaterialPtr shared_;
  MaterialPtr own_;
};

}  // namespace engine
