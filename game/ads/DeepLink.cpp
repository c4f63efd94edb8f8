#include "game/ads/DeepLink.h"

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/kestrel/core/KS_Manager.h"
#include "sdk/bridge/JavaBridge.h"
#include "sdk/deeplink/DeepLinkPlugin.h"

DeepLink* DeepLink::BuildObject(engine::World& world, engine::Object* parent) {
  return world.CreateObject(kObjectName, parent)->AddComponent<DeepLink>();
}

void DeepLink::BindDesktopPlugin(engine::World& world) {
  world.Get<sdk::JavaBridge>().SetHandler(
      kPluginClass, kStartMethod, [&world](const std::vector<std::string>& args) {
        if (args.size() != 1 || args[0].empty()) {
          world.GetLog().Error(std::string("DeepLink Error : ") + kPluginClass + "." +
                               kStartMethod + " needs the callback object's name.");
          return std::string();
        }
        world.Get<sdk::DeepLinkPlugin>().StartForObject(args[0]);
        return std::string();
      });
}

void DeepLink::Awake() {
  RegisterMessage(sdk::DeepLinkPlugin::kReceiveMethod,
                  [this](const std::string& uri) { ReceiveURI(uri); });
}

void DeepLink::Start() {
  engine::World& world = GetWorld();
  // A link that opens the running app comes through the plug-in's callback, not the start call.
  world.Get<sdk::DeepLinkPlugin>().SetCallback([this](const std::string& uri) { ReceiveURI(uri); },
                                               this);
  world.Get<sdk::JavaBridge>().CallStatic(kPluginClass, kStartMethod, {Name()});
}

void DeepLink::ReceiveURI(const std::string& uri) {
  engine::Log& log = GetWorld().GetLog();
  log.SetEnabled(true);
  log.Info("收到DeepLink回调" + uri);
  // The game's release behaviour: once the plug-in has answered, the engine log stays silent.
  log.SetEnabled(false);
  if (uri.empty()) return;

  // Loading counts as ended by the Kestrel layer's flag, which the loading panel sets together
  // with the game's own one; without the layer the game's flag decides.
  if (KS_Manager* ks = KS_Manager::Instance) {
    ks->SendFBAttributeEvent(uri);
    if (!ks->loadEnd) ks->Set_Save_isPackB();
    return;
  }
  GameManager* game = GameManager::Instance;
  if (game && !game->loadEnd && !game->GetShowExchange()) game->SetShowExchange(true);
}
