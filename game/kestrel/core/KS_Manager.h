// The Kestrel layer's manager: its currencies and tokens, play counts, reward draws and the
// shortcuts the classic side uses. This part holds the token readers, the force-guide request
// and the roll's data report.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"

class KS_Manager : public engine::Component {
 public:
  static KS_Manager* Instance;  // set in Awake, cleared in OnDestroy

  bool forceGuidPending = false;  // a force guide was asked for and not shown yet
  bool loadEnd = false;           // the loading panel has finished
  std::string str_Tips;           // the toast's text
  float time_Tips = 2;            // the toast's real seconds on screen
  // Told of every toast asked for, with its text and seconds (the runner's record of toasts).
  std::function<void(const std::string& text, float seconds)> onTipsShown;

  void Awake() override;
  void OnDestroy() override;

  int Get_Save_Amazon() const;   // gift-card tokens
  int Get_Save_Diamond() const;  // diamonds
  int Get_Save_777() const;      // lucky sevens
  int Get_Save_Fruits() const;   // fruits

  // Asks for the Kestrel entry's force guide unless it was shown before.
  void ShowForceGuid();
  // Loading has ended: marks it and sets up the menu bar when there is one.
  void OnLoadingEnd();
  // Shows the toast with `text` for `seconds` real seconds (the toast view comes with the layer's
  // overlays; until then the text and time are only recorded).
  void Show_PopTipsPanel(const std::string& text, float seconds);
  // Reporting hook for every ad outcome; sends nothing.
  void SendAdjustPlayAdEvent(bool /*success*/, bool /*rewarded*/, const std::string& /*adDes*/) {}
  // The roll's data report: thirteen one-parameter events (needs the lucky-draw record).
  void SendAdjustDiceEvent();
};
