// The classic settings panel: music and sound switches kept in the player record. Loaded once
// by PanelManager and kept; shows itself on enter and hides on exit.
#pragma once

#include "engine/scene/Ref.h"
#include "game/panels/PanelBase.h"

namespace engine {
class Button;
class Image;
class SpriteAtlas;
}  // namespace engine

class Panel_Setting : public PanelBase {
 public:
  static constexpr const char* kAtlas = "SpriteAtlas/SettingPanel";

  engine::Ref<engine::Button> btn_music;
  engine::Ref<engine::Button> btn_sound;
  engine::Ref<engine::Image> img_music;
  engine::Ref<engine::Image> img_sound;
  const engine::SpriteAtlas* settingAtlas = nullptr;  // owned by Resources

  void OnInit() override;
  void OnEnter() override;
  void OnExit() override;
  void OnCloseButtonClick() override;

  // Flips the switch in the record (which applies it to the audio) and its sprite.
  void OnMusicClick();
  void OnSoundClick();

 private:
  void ShowSwitch(engine::Image* image, const char* prefix, bool on);
};
