/*
 * Registers the board scene and five reward props as templates built in code. BuildBoard works
 * from the bottom up: first the canvas with its background, panel root and coins, then the board's
 * objects, and last the managers, whose fields are filled with references to what was made before.
 * The mesh and material names set here are the link to BoardDrawers, which picks a drawer by mesh
 * name and a prop's picture by material name. The Kestrel canvas is built last, with its own
 * manager.
 */
#include "game/core/BoardTemplates.h"

#include <memory>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/ads/AnalysisManager.h"
#include "game/ads/FacebookManager.h"
#include "game/core/AudioManager.h"
#include "game/core/CoinCollect.h"
#include "game/core/GameManager.h"
#include "game/core/PlatformManager.h"
#include "game/core/SaveManager.h"
#include "game/core/SpecialProps.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/pops/KS_OverlayTemplates.h"
#include "game/panels/PanelManager.h"
#include "game/panels/TemplateKit.h"

namespace {

constexpr int kKestrelSortOrder = 10;  // above the classic canvas, below the ads notice

using engine::Color;
using engine::Object;
using engine::Vec3;
using engine::World;

// Returns a new material at each call, so changing the colour of one prop's material leaves the
// other props alone.
engine::MaterialPtr MakeMaterial(const char* name, Color color) {
  auto m = std::make_shared<engine::Material>(name);
  m->color = color;
  return m;
}

// A prop: a root standing on the brick and a model child that bobs above it.
World::Template PropTemplate(const char* name, Color color) {
  // The template runs long after PropTemplate has returned, so both values are captured by copy.
  // For the name that copies only the pointer: pass a string literal or something that lives as
  // long as the template.
  return [name, color](World& world, Object* parent) -> Object* {
    Object* root = world.CreateObject(name, parent);
    Object* model = world.CreateObject("Model", root);
    // The prop drawer finds the shadow's place by going 0.5 down from the model, which leads back
    // to the root's height on the brick. Change both numbers together.
    model->GetTransform().SetLocalPosition({0, 0.5f, 0});
    auto* mesh = model->AddComponent<engine::MeshRenderer>();
    mesh->mesh = "Cylinder";
    // The name matters as much as the colour: PictureOf searches it for "AllMoney", "Jackpot",
    // "Fortune" and "Cash", in that order. "GoldBrick" holds none of them and so shows a coin,
    // unless its texture is "coinB".
    mesh->SetSharedMaterial(MakeMaterial(name, color));
    auto* bob = root->AddComponent<SpecialProps>();
    bob->propModel = model;
    return root;
  };
}

}  // namespace

void BoardTemplates::Register(World& world) {
  world.RegisterTemplate(kBoard, &BuildBoard);
  world.RegisterTemplate(GameManager::goldPropPrefab,
                         PropTemplate("GoldBrick", {0.96f, 0.77f, 0.09f}));
  world.RegisterTemplate(GameManager::cashPropPrefab,
                         PropTemplate("CashBrick", {0.24f, 0.7f, 0.44f}));
  world.RegisterTemplate(GameManager::jackpotPropPrefab,
                         PropTemplate("JackpotBrick", {0.86f, 0.2f, 0.27f}));
  world.RegisterTemplate(GameManager::fortunePropPrefab,
                         PropTemplate("FortuneBrick", {0.55f, 0.35f, 0.85f}));
  world.RegisterTemplate(GameManager::allMoneyPropPrefab,
                         PropTemplate("AllMoneyBrick", {0.1f, 0.55f, 0.25f}));
}

Object* BoardTemplates::BuildBoard(World& world, Object* parent) {
  // --- the user interface: background, panel root, coin flight ---
  engine::Canvas* canvas = engine::Canvas::Create(world, "Canvas");
  Object* ui = &canvas->GetObject();
  Object* background = world.CreateObject("Background", ui);
  // Anchors at opposite corners with no extra size stretch the background over the whole canvas;
  // the panel root below is set up the same way.
  background->GetTransform().SetAnchors({0, 0}, {1, 1});
  background->GetTransform().SetSizeDelta({0, 0});
  auto* backgroundImage = background->AddComponent<engine::Image>();
  backgroundImage->raycastTarget = false;
  Object* panelRoot = world.CreateObject("PanelRoot", ui);
  panelRoot->GetTransform().SetAnchors({0, 0}, {1, 1});
  panelRoot->GetTransform().SetSizeDelta({0, 0});
  Object* coinFly = world.CreateObject("CoinCollect", ui);
  coinFly->GetTransform().SetAnchoredPosition({0, 0});
  for (int i = 0; i < kCoinCount; ++i) {
    Object* coin = world.CreateObject("Coin" + std::to_string(i), coinFly);
    coin->GetTransform().SetSizeDelta({60, 60});
    // A ring of end points for the burst.
    const float a = engine::kPi * 2.0f * static_cast<float>(i) / kCoinCount;
    // With 8 coins the step is 45 degrees: coin 0 ends at (140, 0) and coin 2 at (0, 140).
    // CoinCollect::Awake reads these positions back as the burst's targets, so they are data and
    // not just a starting layout.
    coin->GetTransform().SetLocalPosition({140.0f * std::cos(a), 140.0f * std::sin(a), 0});
    coin->AddComponent<engine::Image>()->raycastTarget = false;
  }
  // Added once the coins exist, because its Awake collects the children and their images.
  coinFly->AddComponent<CoinCollect>();
  // Starts hidden, since showing the object is what launches a flight through OnEnable.
  coinFly->SetActive(false);

  // --- the board in the world ---
  Object* board = world.CreateObject("Board", parent);
  Object* bricks = world.CreateObject("Bricks", board);
  std::vector<engine::Ref<Object>> ring;
  // Corners lie 7 steps apart, and 27 is the last index of the ring of 28. The same list places
  // the bricks here and is given to GameManager below, so both agree on where the path turns.
  const std::vector<int> corners = {6, 13, 20, 27};
  for (int i = 0; i < GameManager::kBrickCount; ++i) {
    Object* brick = world.CreateObject("Brick" + std::to_string(i), bricks);
    Vec3 pos;
    engine::Quat rot;
    GameManager::PoseForStep(i, corners, pos, rot);
    // The brick sits 0.2 below the pose of its step, and DrawBrick puts the tile's top 0.2 above
    // the brick's position. The visible top is therefore level with the pose itself.
    brick->GetTransform().SetPosition({pos.x, pos.y - 0.2f, pos.z});
    auto* mesh = brick->AddComponent<engine::MeshRenderer>();
    mesh->mesh = "Cube";
    // Pushed in step order, so an index into the ring is also the step number given to
    // PoseForStep.
    ring.emplace_back(brick);
  }
  Object* specialParent = world.CreateObject("SpecialBricks", board);
  Object* allMoneyParent = world.CreateObject("AllMoneyBricks", board);
  allMoneyParent->SetActive(false);

  Object* piece = world.CreateObject("Player", board);
  piece->AddComponent<engine::MeshRenderer>()->mesh = "Piece";
  auto* animator = piece->AddComponent<engine::Animator>();
  animator->AddClip("Jump", 0.5f, {}, "Jump");

  Object* die = world.CreateObject("Dice", board);
  die->AddComponent<engine::MeshRenderer>()->mesh = "Dice";
  auto* body = die->AddComponent<engine::Rigidbody>();
  // The same height at which DrawDie paints the die's shadow; if the two differ, the shadow no
  // longer lies on the floor the die rests on.
  body->floorY = -0.3f;
  body->radius = 0.25f;
  body->drag = 0.5f;

  Object* effects = world.CreateObject("Effects", board);
  auto* ps1 = world.CreateObject("GainEffect1", effects)->AddComponent<engine::ParticleSystem>();
  auto* ps2 = world.CreateObject("GainEffect2", effects)->AddComponent<engine::ParticleSystem>();
  ps1->duration = 1.0f;
  ps2->duration = 1.5f;

  // --- the game's managers ---
  Object* main = world.CreateObject("GameManager", parent);
  main->AddComponent<SaveManager>();
  auto* panels = main->AddComponent<PanelManager>();
  panels->panelRoot = panelRoot;
  main->AddComponent<AudioManager>();
  auto* game = main->AddComponent<GameManager>();
  // From here on the manager is handed the objects built above, which is why the interface and the
  // board come first.
  game->player_Trans = piece;
  game->dice_Trans = die;
  game->Go_bricks = ring;
  game->cornor_index = corners;
  // DrawBrick uses only the colour of these materials. The first one equals its fallback colour,
  // so a brick that has no material yet looks like a blank one.
  game->Mat_bricks = {MakeMaterial("BrickNull", {0.93f, 0.9f, 0.82f}),
                      MakeMaterial("BrickJackpot", {0.86f, 0.2f, 0.27f}),
                      MakeMaterial("BrickCash", {0.24f, 0.7f, 0.44f}),
                      MakeMaterial("BrickGold", {0.96f, 0.77f, 0.09f})};
  game->specialBrickParent = specialParent;
  game->allMoneyBrickParent = allMoneyParent;
  game->img_Scene = backgroundImage;
  game->coinCollect = coinFly;
  game->ps_effect1 = ps1;
  game->ps_effect2 = ps2;

  world.CreateObject("PlatformManager", parent)->AddComponent<PlatformManager>();
  world.CreateObject("AnalysisManager", parent)->AddComponent<AnalysisManager>();
  world.CreateObject("FacebookManager", parent)->AddComponent<FacebookManager>();
  // The Kestrel layer's root, a canvas above the classic one: background, game panels, menu
  // bar and pop panels in that order, then its audio sources, its gain effects and the overlays
  // (fly effect, toast) drawn over its pop panels. Its manager adds the panel framework and the
  // sound player.
  Object* kestrel = &engine::Canvas::Create(world, "KS_Manager", kKestrelSortOrder)->GetObject();
  for (const char* name : {"KS_Background", "KS_GamePanels", "KS_MenuPanelRoot", "KS_PopPanels"})
    templatekit::Fill(world, name, kestrel);
  world.CreateObject(KS_Manager::kAudioRootName, kestrel);
  Object* kestrelEffects = world.CreateObject("KS_GainEffects", kestrel);
  Object* kestrelOverlays = templatekit::Fill(world, "KS_Overlays", kestrel);
  // The manager is created before the overlays are built, because Build takes it by reference.
  auto* ks = kestrel->AddComponent<KS_Manager>();
  KS_OverlayTemplates::Build(world, kestrelOverlays, *ks);
  ks->ps_effectL =
      world.CreateObject("KS_GainEffectL", kestrelEffects)->AddComponent<engine::ParticleSystem>();
  ks->ps_effectR =
      world.CreateObject("KS_GainEffectR", kestrelEffects)->AddComponent<engine::ParticleSystem>();
  // Only the main object is returned. The board and the other managers are its siblings under the
  // given parent, and the canvases are created separately, so destroying the returned object does
  // not take them along as children.
  return main;
}
