/*
 * Shows two switches whose state lives in GameManager; the panel keeps no copy and turns that
 * state into sprites. OnInit draws both, and each tap flips one value and redraws its own switch.
 */
#include "game/panels/Panel_Setting.h"

#include <string>

#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/panels/PanelManager.h"

void Panel_Setting::OnInit() {
  PanelBase::OnInit();
  if (!settingAtlas) settingAtlas = GetWorld().Get<engine::Resources>().LoadAtlas(kAtlas);
  if (!settingAtlas)
    GetWorld().GetLog().Error(std::string("Panel_Setting Init Error : atlas ") + kAtlas +
                              " is missing.");
  if (btn_music) btn_music->AddListener([this] { OnMusicClick(); });
  if (btn_sound) btn_sound->AddListener([this] { OnSoundClick(); });
  GameManager* game = GameManager::Instance;
  // Without a GameManager both switches are drawn as on, and a tap leaves them unchanged.
  ShowSwitch(img_music.get(), "music", game ? game->GetMusicOn() : true);
  ShowSwitch(img_sound.get(), "sound", game ? game->GetSoundOn() : true);
}

// Sprite names are prefix plus state, such as musicon or soundoff. Without the atlas a tap still
// flips the value but the picture stays as it was.
void Panel_Setting::ShowSwitch(engine::Image* image, const char* prefix, bool on) {
  if (!image || !settingAtlas) return;
  image->sprite = settingAtlas->GetSprite(std::string(prefix) + (on ? "on" : "off"));
}

void Panel_Setting::OnEnter() {
  PanelBase::OnEnter();
  SetVisible(true);
}

void Panel_Setting::OnExit() {
  PanelBase::OnExit();
  SetVisible(false);
}

void Panel_Setting::OnCloseButtonClick() {
  PlayButtonSound();
  if (PanelManager::Instance) PanelManager::Instance->ClosePanel(PanelType::Setting);
}

void Panel_Setting::OnMusicClick() {
  PlayButtonSound();
  GameManager* game = GameManager::Instance;
  if (!game) return;
  game->SetMusicOn(!game->GetMusicOn());
  // Read again rather than assumed, so the sprite shows what GameManager now reports.
  ShowSwitch(img_music.get(), "music", game->GetMusicOn());
}

void Panel_Setting::OnSoundClick() {
  PlayButtonSound();
  GameManager* game = GameManager::Instance;
  if (!game) return;
  game->SetSoundOn(!game->GetSoundOn());
  ShowSwitch(img_sound.get(), "sound", game->GetSoundOn());
}
