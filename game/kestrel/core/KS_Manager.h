// The Kestrel layer's manager: its currencies and tokens, play counts, reward draws and the
// shortcuts the classic side uses. This part holds the token readers, the force-guide request
// and the roll's data report.
#pragma once

#include "engine/scene/Component.h"

class KS_Manager : public engine::Component {
 public:
  static KS_Manager* Instance;  // set in Awake, cleared in OnDestroy

  bool forceGuidPending = false;  // a force guide was asked for and not shown yet

  void Awake() override;
  void OnDestroy() override;

  int Get_Save_Amazon() const;   // gift-card tokens
  int Get_Save_Diamond() const;  // diamonds
  int Get_Save_777() const;      // lucky sevens
  int Get_Save_Fruits() const;   // fruits

  // Asks for the Kestrel entry's force guide unless it was shown before.
  void ShowForceGuid();
  // The roll's data report: thirteen one-parameter events (needs the lucky-draw record).
  void SendAdjustDiceEvent();
};
