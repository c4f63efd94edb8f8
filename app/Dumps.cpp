/*
 * Turns a live engine::World into ordered JSON documents. The scene walk runs from DumpScene
 * through DumpObject, which recurses into children and hands live components to DumpComponent;
 * DumpGame instead assembles one document from the board, the ad timing, the Kestrel layer and the
 * lucky draw. Game managers are not passed in by the caller but looked up with FindInScene, so a
 * missing one gives either nullopt with a reason or a null or empty value inside the document. The
 * functions keep no state between calls. OrderedJson preserves insertion order, so the order of
 * the assignments is the order of the keys in the output.
 */
#include "app/Dumps.h"

#include <cxxabi.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "app/GameRunner.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/Http.h"
#include "engine/net/ScriptedHttpBackend.h"
#include "engine/platform/sdl2/SceneRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MaskImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include "app/PlayerJson.h"
#include "game/ads/Ads.h"
#include "game/core/GameManager.h"
#include "game/core/PlatformManager.h"
#include "game/core/SaveManager.h"
#include "game/kestrel/core/KS_Manager.h"
#include "game/kestrel/core/KS_MenuPanel.h"
#include "game/kestrel/core/KS_SaveStore.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/kestrel/games/KS_GamePanel_Scratch.h"
#include "game/kestrel/games/KS_GamePanel_Slots.h"
#include "game/kestrel/pops/KS_PopPanel_DiceSlots.h"
#include "game/kestrel/pops/KS_PopPanel_Tips.h"
#include "game/luckydraw/LD_Main.h"
#include "game/luckydraw/LD_Pop.h"
#include "game/luckydraw/LD_SaveStore.h"
#include "game/panels/PanelBase.h"
#include "game/panels/PanelManager.h"
#include "sdk/ads/SimulatedAds.h"
#include "sdk/analytics/SimulatedAnalytics.h"
#include "sdk/analytics/SimulatedSocial.h"

namespace app {

using engine::OrderedJson;

// Scales each channel from 0..1 to 0..255, rounds to nearest and prints two hex digits. For (1,
// 0.5, 0, 1) the green channel is 127.5, which lround takes to 128, so the result is "#FF8000FF".
std::string ColorText(float r, float g, float b, float a) {
  auto byte = [](float v) {
    // Written as a negation so that NaN, which fails every comparison, also ends here as 0 and
    // does not reach lround.
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<int>(std::lround(v * 255.0f));
  };
  // The clamping above keeps each channel to two digits, so the text is 9 characters plus the
  // terminator and fits.
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
  return buf;
}

namespace {

// Adds a member whose key the caller knows is not there yet. An ordered object looks every new
// key up among the members before it, which made dumps with many keys quadratic.
void AddNew(OrderedJson& object, std::string key, OrderedJson value) {
  using Members = OrderedJson::object_t;
  // An ordered object keeps its members in a vector, and the cast reaches that base so that
  // emplace_back is the vector's own, without the search. Nothing here notices a duplicate: the
  // key would be stored and printed twice, which is why the caller must guarantee it is new.
  auto& members = static_cast<Members::Container&>(object.get_ref<Members&>());
  members.emplace_back(std::move(key), std::move(value));
}

// The first component of type T in the scene (inactive objects included), or null.
template <class T>
T* FindInScene(engine::World& world) {
  // Roots are searched in scene order and the first hit wins. A destroyed root is passed over with
  // its whole subtree, so nothing found here belongs to one.
  for (const auto& root : world.Roots()) {
    if (root->IsDestroyed()) continue;
    if (T* found = root->GetComponentInChildren<T>(true)) return found;
  }
  return nullptr;
}

// Inside this unnamed namespace the name hides the four-float function, so the call below needs
// its app:: prefix to find it.
std::string ColorText(const engine::Color& c) {
  return app::ColorText(c.r, c.g, c.b, c.a);
}

// Rounded so that dumps do not show float noise (0.30000001).
double Round(double v) {
  // Keeps four decimals: 0.30000001 becomes 3000.0001, rounds to 3000 and returns as 0.3. Anything
  // smaller than 0.00005 in size prints as zero.
  return std::round(v * 10000.0) / 10000.0;
}

// Gives the class the object really has, not the static type of the reference, because typeid
// looks through a reference to a polymorphic class. The "engine::" prefix is cut, so engine::Image
// reads "Image", while classes outside that namespace keep their full name.
std::string TypeName(const engine::Component& c) {
  const char* mangled = typeid(c).name();
  int status = 0;
  // __cxa_demangle returns a buffer from malloc, so the owner releases it with std::free and not
  // with delete. If demangling fails, the raw name from typeid is used.
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string out = status == 0 && name ? name.get() : mangled;
  // rfind with position 0 tests only the start of the string; 8 is the length of "engine::".
  if (out.rfind("engine::", 0) == 0) out = out.substr(8);
  return out;
}

const char* FillName(engine::ImageFillMethod m) {
  switch (m) {
    case engine::ImageFillMethod::None:
      return "none";
    case engine::ImageFillMethod::Horizontal:
      return "horizontal";
    case engine::ImageFillMethod::Vertical:
      return "vertical";
    case engine::ImageFillMethod::Radial360:
      return "radial";
  }
  // Reached only by a value that matches none of the cases above.
  return "none";
}

// Writes the type for any component, then the fields of the first branch whose cast succeeds. The
// order of the branches matters: Selectable stands after Slider and Toggle so that it takes only
// what those two did not. A component that fits no branch still appears, with its type alone and
// possibly "enabled".
OrderedJson DumpComponent(const engine::Component& c, const TextMeasurer& measure) {
  OrderedJson j = OrderedJson::object();
  j["type"] = TypeName(c);
  // Written only when it differs from the usual state, so a missing key means enabled.
  // "raycastTarget" below follows the same rule, with a missing key meaning true.
  if (!c.Enabled()) j["enabled"] = false;
  if (const auto* img = dynamic_cast<const engine::Image*>(&c)) {
    j["sprite"] = img->sprite ? OrderedJson(img->sprite->name) : OrderedJson(nullptr);
    j["color"] = ColorText(img->color);
    // Separate from the last two digits of "color": those come from the component's own colour,
    // this from EffectiveColor().
    j["alpha"] = Round(img->EffectiveColor().a);
    if (img->fillMethod != engine::ImageFillMethod::None) {
      j["fillMethod"] = FillName(img->fillMethod);
      j["fill"] = Round(img->FillFraction());
    }
    if (!img->raycastTarget) j["raycastTarget"] = false;
  } else if (const auto* txt = dynamic_cast<const engine::Text*>(&c)) {
    j["text"] = txt->text;
    j["color"] = ColorText(txt->color);
    j["alpha"] = Round(txt->EffectiveColor().a);
    j["fontSize"] = txt->fontSize;
    engine::TextMeasure m;
    // The function object is tested first because calling an empty std::function throws. The
    // values in m are read only after the measurer has returned true; otherwise the three keys are
    // left out and the rest of the text's entry stands.
    if (measure && !txt->text.empty() && measure(*txt, m)) {
      j["drawnSize"] = Round(m.size);
      j["extent"] = {Round(m.min.x), Round(m.min.y), Round(m.max.x), Round(m.max.y)};
      j["lines"] = m.lines;
    }
  } else if (const auto* group = dynamic_cast<const engine::CanvasGroup*>(&c)) {
    j["alpha"] = Round(group->alpha);
    j["interactable"] = group->interactable;
    j["blocksRaycasts"] = group->blocksRaycasts;
  } else if (const auto* slider = dynamic_cast<const engine::Slider*>(&c)) {
    j["value"] = Round(slider->Value());
    j["min"] = Round(slider->MinValue());
    j["max"] = Round(slider->MaxValue());
    j["interactable"] = slider->IsInteractable();
  } else if (const auto* toggle = dynamic_cast<const engine::Toggle*>(&c)) {
    j["isOn"] = toggle->IsOn();
    j["interactable"] = toggle->IsInteractable();
  } else if (const auto* sel = dynamic_cast<const engine::Selectable*>(&c)) {
    j["interactable"] = sel->IsInteractable();
  } else if (const auto* canvas = dynamic_cast<const engine::Canvas*>(&c)) {
    j["sortOrder"] = canvas->sortOrder;
  }
  return j;
}

}  // namespace

OrderedJson DumpKv(engine::World& world) {
  OrderedJson out = OrderedJson::object();
  // The store's keys are unique and come sorted.
  for (auto& e : world.Get<engine::KeyValueStore>().Entries()) {
    // Key and text are moved out of the entry, so Entries() has to hand over a list of its own,
    // not the store's storage.
    AddNew(out, std::move(e.key),
           e.isInt ? OrderedJson(e.intValue) : OrderedJson(std::move(e.text)));
  }
  return out;
}

// Describes whatever object it is given without asking whether it is destroyed; the callers and
// the loop over children do that check. "components" is omitted when there are none, but
// "children" is always present, if only as an empty array, so a reader can walk the tree without
// testing for the key.
OrderedJson DumpObject(const engine::Object& o, const TextMeasurer& measure) {
  OrderedJson j = OrderedJson::object();
  j["name"] = o.Name();
  j["active"] = o.ActiveSelf();
  j["activeInHierarchy"] = o.ActiveInHierarchy();
  // A rect transform is shown by its two world corners as [min x, min y, max x, max y]; other
  // transforms give position and, where there is one, rotation.
  if (o.GetTransform().IsRect()) {
    engine::Vec2 min, max;
    o.GetTransform().WorldRect(min, max);
    j["rect"] = {Round(min.x), Round(min.y), Round(max.x), Round(max.y)};
  } else {
    const engine::Vec3 p = o.GetTransform().Position();
    j["position"] = {Round(p.x), Round(p.y), Round(p.z)};
    const engine::Quat q = o.GetTransform().Rotation();
    // A unit quaternion whose x, y and z are zero turns nothing, so it is left out. The test uses
    // the unrounded values: a turn with x = 0.00001 still gets a "rotation" key, though its x
    // prints as 0.
    if (q.x != 0 || q.y != 0 || q.z != 0)
      j["rotation"] = {Round(q.x), Round(q.y), Round(q.z), Round(q.w)};
  }
  OrderedJson comps = OrderedJson::array();
  for (const auto& c : o.Components()) {
    if (c->IsAlive()) comps.push_back(DumpComponent(*c, measure));
  }
  if (!comps.empty()) j["components"] = std::move(comps);
  OrderedJson children = OrderedJson::array();
  for (const auto& child : o.Children()) {
    if (!child->IsDestroyed()) children.push_back(DumpObject(*child, measure));
  }
  j["children"] = std::move(children);
  return j;
}

OrderedJson DumpScene(engine::World& world, const TextMeasurer& measure) {
  OrderedJson roots = OrderedJson::array();
  for (const auto& r : world.Roots()) {
    if (!r->IsDestroyed()) roots.push_back(DumpObject(*r, measure));
  }
  OrderedJson out = OrderedJson::object();
  out["roots"] = std::move(roots);
  return out;
}

OrderedJson DumpLog(engine::World& world) {
  OrderedJson out = OrderedJson::array();
  for (const auto& line : world.GetLog().Lines()) {
    OrderedJson j = OrderedJson::object();
    j["level"] = engine::LogLevelName(line.level);
    j["text"] = line.text;
    out.push_back(std::move(j));
  }
  return out;
}

namespace {
// Shared by the analytics and social lists. Flags and optional parts are written only where an
// event has them, so a missing "timed" means false and a missing "params" means none.
OrderedJson EventsToJson(const std::vector<sdk::SdkEvent>& events) {
  OrderedJson out = OrderedJson::array();
  for (const auto& e : events) {
    OrderedJson j = OrderedJson::object();
    j["name"] = e.name;
    if (!e.params.empty()) {
      OrderedJson params = OrderedJson::object();
      // Assignment by key keeps one member per name: if a name came twice, the later value would
      // replace the earlier one in its place.
      for (const auto& [k, v] : e.params) params[k] = v;
      j["params"] = std::move(params);
    }
    if (e.timed) j["timed"] = true;
    if (e.endsTimed) j["endsTimed"] = true;
    // The condition asks whether a value is present, not whether it is nonzero, so a sum of 0 is
    // still printed.
    if (e.valueToSum) j["valueToSum"] = *e.valueToSum;
    out.push_back(std::move(j));
  }
  return out;
}
}  // namespace

OrderedJson DumpAnalytics(engine::World& world) {
  OrderedJson out = OrderedJson::object();
  out["analytics"] = EventsToJson(sdk::SimulatedAnalytics::Of(world).Events());
  out["social"] = EventsToJson(sdk::SimulatedSocial::Of(world).Events());
  return out;
}

// Lists the requests first and then the ad on screen. "showing" is present either way: an object
// while an ad is active, null otherwise.
OrderedJson DumpAds(engine::World& world) {
  auto& ads = sdk::SimulatedAds::Of(world);
  OrderedJson requests = OrderedJson::array();
  for (const auto& r : ads.Requests()) {
    OrderedJson j = OrderedJson::object();
    j["kind"] = sdk::AdKindName(r.kind);
    j["placement"] = r.placement;
    j["outcome"] = sdk::AdOutcomeName(r.outcome);
    if (!r.error.empty()) j["error"] = r.error;
    requests.push_back(std::move(j));
  }
  OrderedJson out = OrderedJson::object();
  out["requests"] = std::move(requests);
  out["interstitialLoads"] = ads.InterstitialLoads();
  const auto& s = ads.Showing();
  if (s.active) {
    OrderedJson showing = OrderedJson::object();
    showing["kind"] = s.rewarded ? "rewarded" : "interstitial";
    showing["placement"] = s.placement;
    showing["secondsLeft"] = Round(s.secondsLeft);
    out["showing"] = std::move(showing);
  } else {
    out["showing"] = nullptr;
  }
  return out;
}

// Without a SaveManager there is no record to show, so the result is nullopt. The reason is
// optional: a null `why` is accepted.
std::optional<OrderedJson> DumpPlayer(engine::World& world, std::string* why) {
  if (auto* save = FindInScene<SaveManager>(world)) return PlayerToJson(save->player);
  if (why) *why = "dump player: no SaveManager in the scene (has the game started?)";
  return std::nullopt;
}

namespace {

// The name of the Kestrel game panel on screen, or null.
OrderedJson KestrelGamePanel(const KS_UIManager& ui) {
  // The manager holds the current panel but not its kind, so the kind is recovered by searching
  // the loaded panels for the same one. A current panel that is not among them gives null.
  if (!ui.currentGamePanel) return nullptr;
  for (const auto& [kind, panel] : ui.loadedPanels) {
    // The map's keys are plain ints that carry game panel kinds as well as pop-up kinds (see
    // LoadedPanel's callers). The cast to KS_GamePanelType relies on the current game panel being
    // stored under a game panel kind.
    if (panel == ui.currentGamePanel) return KS_Name(static_cast<KS_GamePanelType>(kind));
  }
  return nullptr;
}

OrderedJson KestrelPops(const KS_UIManager& ui) {
  OrderedJson pops = OrderedJson::array();
  for (KS_PopPanelType kind : ui.openPopPanels) pops.push_back(KS_Name(kind));
  return pops;
}

// The Kestrel panel of kind number `kind` as a `Panel`, once it has been built; else null.
template <class Panel>
const Panel* LoadedPanel(const KS_UIManager& ui, int kind) {
  // A kind that has not been built and a panel of some other class both come out as null, so
  // callers need a single test. find() adds no entry for a missing kind.
  auto it = ui.loadedPanels.find(kind);
  return it == ui.loadedPanels.end() ? nullptr : dynamic_cast<const Panel*>(it->second.get());
}

// ---- the scratch card, once its panel has been built: the card in play and what the player
// sees of its lock, tickets and layer.
OrderedJson KestrelScratch(const KS_UIManager& ui) {
  const auto* card =
      LoadedPanel<KS_GamePanel_Scratch>(ui, static_cast<int>(KS_GamePanelType::ScratchPanel));
  if (!card) return nullptr;
  OrderedJson j = OrderedJson::object();
  j["cells"] = card->cellCodes;
  // A braced list of pairs that each start with a string becomes a JSON object, here with the
  // members "code" and "amount". The lists of plain numbers elsewhere become arrays.
  j["prize"] = {{"code", card->rewardCode}, {"amount", card->rewardAmount}};
  j["cellsLeft"] = card->checkPoints.size();
  j["untouched"] = card->cardUntouched;
  j["finished"] = card->cardFinished;
  j["prizeOffered"] = card->prizeOffered;
  j["locked"] = card->isLocked;
  j["noTicket"] = card->noTicket;
  // ActiveSelf() is the object's own flag; an inactive parent does not make this false.
  const bool lockShown = card->go_Lock && card->go_Lock->ActiveSelf();
  const bool timeShown = card->text_LockTime && card->text_LockTime->GetObject().ActiveSelf();
  j["lockShown"] = lockShown;
  // The time is given only when both the lock and its time text are active. With the lock up but
  // the time text hidden, "lockShown" is true and "lockText" is null, so leftover text is not
  // taken for a running countdown.
  j["lockText"] = lockShown && timeShown ? OrderedJson(card->text_LockTime->text) : nullptr;
  j["lockDes"] = card->text_LockDes ? card->text_LockDes->text : "";
  j["button"] = card->text_btn ? card->text_btn->text : "";
  j["tickets"] = card->text_ScratchTicketNum ? card->text_ScratchTicketNum->text : "";
  j["maskCleared"] = card->img_Mask ? Round(card->img_Mask->mask.ClearedShare()) : 0.0;
  return j;
}

// The Kestrel menu bar's state: inside the layer or not, the variant it read when loading
// ended, whether a forced guide's mask or the force-guide hand is up; null before it is made.
OrderedJson KestrelMenu(const KS_UIManager& ui) {
  const KS_MenuPanel* menu = ui.MenuPanel.get();
  if (!menu) return nullptr;
  // A reference that is not set counts as not shown, so "guide" and "forceGuide" are plain
  // booleans.
  auto shown = [](const engine::Ref<engine::Object>& o) { return o && o->ActiveSelf(); };
  OrderedJson j = OrderedJson::object();
  j["isInKS"] = menu->isInKS;
  j["cashOutVariant"] = menu->isCashOutVariant;
  j["guide"] = shown(menu->trans_guidMask);
  j["guideAcceptsTap"] = menu->guideAcceptsTap;
  j["forceGuide"] = shown(menu->go_forceGuid);
  return j;
}

// ---- the slot machine and the dice-slots pop-up, once built: what the player sees of them
std::string SpriteName(const engine::Ref<engine::Image>& image) {
  // A missing image and an image without a sprite both give an empty string, unlike DumpComponent,
  // which writes null for a missing sprite.
  return image && image->sprite ? image->sprite->name : "";
}

// Gives three numbers in left, middle, right order. A reel without an image or material takes -1
// instead of being skipped, so the others keep their index.
OrderedJson ReelOffsets(const std::array<engine::Ref<engine::Image>, 3>& reels) {
  OrderedJson out = OrderedJson::array();
  for (const auto& reel : reels)
    out.push_back(reel && reel->material ? Round(reel->material->mainTextureOffset.y) : -1.0);
  return out;
}

// Adds "slots" and "diceSlots" straight to the caller's object. Until a panel is built its key is
// absent altogether, whereas KestrelScratch yields null in that case.
void AddKestrelSlots(const KS_UIManager& ui, OrderedJson& j) {
  if (const auto* slots =
          LoadedPanel<KS_GamePanel_Slots>(ui, static_cast<int>(KS_GamePanelType::SlotsPanel))) {
    OrderedJson s = OrderedJson::object();
    s["bet"] = slots->text_X10 ? slots->text_X10->text : "";
    s["caption"] = SpriteName(slots->img_ButtonText);
    s["spinning"] = slots->spinning;
    s["adSpinMode"] = slots->adSpinMode;
    s["locked"] = slots->isLocked;
    s["lockShown"] = slots->go_lock && slots->go_lock->ActiveSelf();
    s["lockText"] = slots->text_Locktime ? slots->text_Locktime->text : "";
    s["result"] = KS_Name(slots->resultKind);
    s["reels"] = ReelOffsets({slots->img_L, slots->img_M, slots->img_R});
    s["fruits"] = slots->text_FruitNum ? slots->text_FruitNum->text : "";
    j["slots"] = std::move(s);
  }
  if (const auto* pop = LoadedPanel<KS_PopPanel_DiceSlots>(
          ui, static_cast<int>(KS_PopPanelType::DiceSlotsPanel))) {
    OrderedJson d = OrderedJson::object();
    d["caption"] = SpriteName(pop->img_buttonText);
    d["spinning"] = pop->spinning;
    d["freeSpinUsed"] = pop->freeSpinUsed;
    d["prize"] = pop->rewardAmount;
    d["reels"] = ReelOffsets({pop->img_L, pop->img_M, pop->img_R});
    // Reads the text's own colour, not EffectiveColor(), so this number need not match the "alpha"
    // DumpComponent prints for the same text.
    d["noThanksAlpha"] = pop->text_nothanks ? Round(pop->text_nothanks->color.a) : 0.0;
    j["diceSlots"] = std::move(d);
  }
}
// ---- end of the slot machine's block

// The Kestrel manager's live state. Reads only: the scratch and wheel tickets are shown as
// stored (their getters top them up on a new day) and the dice energy as it stands now, with
// the minutes since the refill time credited but not written.
OrderedJson DumpKestrel(engine::World& world, const KS_Manager& ks) {
  OrderedJson j = OrderedJson::object();
  j["loadEnd"] = ks.loadEnd;
  j["forceGuidPending"] = ks.forceGuidPending;
  auto& kv = world.Get<engine::KeyValueStore>();
  OrderedJson money = OrderedJson::object();
  money["gold"] = ks.Get_Save_Gold();
  money["cash"] = ks.Get_Save_Cash();
  money["diamond"] = ks.Get_Save_Diamond();
  money["amazon"] = ks.Get_Save_Amazon();
  money["sss"] = ks.Get_Save_777();
  money["fruits"] = ks.Get_Save_Fruits();
  // Read from the store directly, past the manager's getters. The second argument is what a
  // missing key counts as, so a player who has no entry yet is shown the starting number.
  money["scratchTickets"] = kv.GetInt("KS_ScratchToken", KS_SaveStore::kFirstScratchTicket);
  money["wheelTickets"] = kv.GetInt("KS_WheelTicket", KS_SaveStore::kDailyWheelTickets);
  j["currencies"] = std::move(money);
  // Filled by Peek_DiceLife through its reference parameter, so the call has to come before the
  // value is written out.
  int secondsToNext = 0;
  j["diceLife"] = ks.Peek_DiceLife(secondsToNext);
  j["secondsToNextDiceLife"] = secondsToNext;
  OrderedJson plays = OrderedJson::object();
  plays["total"] = ks.Get_Save_TotalTimes();
  plays["dice"] = ks.Get_Save_DiceTotalTimes();
  plays["scratch"] = ks.Get_Save_ScratchTotalTimes();
  plays["slots"] = ks.Get_Save_SlotsTotalTimes();
  plays["wheel"] = ks.Get_Save_WheelTotalTimes();
  j["plays"] = std::move(plays);
  j["isGuid"] = ks.isGuid;
  j["next_GuidType"] = KS_Name(ks.next_GuidType);
  j["hasGift"] = ks.hasGift;
  j["willRateus"] = ks.willRateus;
  OrderedJson reward = OrderedJson::object();
  reward["kind"] = KS_Name(ks.RewardType);
  reward["claim"] = KS_Name(ks.RewardPanelType);
  reward["amount"] = ks.RewardNum;
  reward["multiple"] = Round(ks.RewardMutiple);
  j["reward"] = std::move(reward);
  // Declared outside the branch so that "popQueue" is written in both cases, as an empty array
  // when there is no UI manager.
  OrderedJson queue = OrderedJson::array();
  if (const KS_UIManager* ui = FindInScene<KS_UIManager>(world)) {
    j["gamePanel"] = KestrelGamePanel(*ui);
    j["pops"] = KestrelPops(*ui);
    j["scratch"] = KestrelScratch(*ui);
    AddKestrelSlots(*ui, j);
    j["menu"] = KestrelMenu(*ui);
    for (const auto& request : ui->popRequests) {
      OrderedJson r = OrderedJson::object();
      r["kind"] = KS_Name(request.kind);
      r["show"] = request.show;
      queue.push_back(std::move(r));
    }
  } else {
    // Without the UI manager these keys keep their place with empty values, while "scratch",
    // "slots" and "diceSlots" are absent.
    j["gamePanel"] = nullptr;
    j["pops"] = OrderedJson::array();
    j["menu"] = nullptr;
  }
  j["popQueue"] = std::move(queue);
  // Two cases fold into one here: no toast object at all, and a toast object with no time left to
  // report. Both end as "toast": null. The text comes from the manager, the remaining time from
  // the toast object.
  std::optional<double> left = ks._Tips ? ks._Tips->SecondsLeft() : std::nullopt;
  if (left) {
    OrderedJson toast = OrderedJson::object();
    toast["text"] = ks.str_Tips;
    toast["secondsLeft"] = Round(*left);
    j["toast"] = std::move(toast);
  } else {
    j["toast"] = nullptr;
  }
  return j;
}

}  // namespace

// Only the PanelManager is required. A missing Kestrel layer is no failure: its two keys are still
// written, as an empty array and null.
std::optional<OrderedJson> DumpPanels(engine::World& world, std::string* why) {
  PanelManager* panels = FindInScene<PanelManager>(world);
  if (!panels) {
    if (why) *why = "dump panels: no PanelManager in the scene (has the game started?)";
    return std::nullopt;
  }
  OrderedJson classic = OrderedJson::array();
  // Keeps the order of the stack; empty references in it are skipped, so positions in the output
  // can differ from positions in panelStack.
  for (const auto& panel : panels->panelStack) {
    if (panel) classic.push_back(panel->GetObject().Name());
  }
  OrderedJson out = OrderedJson::object();
  out["classic"] = std::move(classic);
  KS_UIManager* kestrel = FindInScene<KS_UIManager>(world);
  out["kestrelPops"] = kestrel ? KestrelPops(*kestrel) : OrderedJson::array();
  out["kestrelGame"] = kestrel ? KestrelGamePanel(*kestrel) : OrderedJson(nullptr);
  return out;
}

namespace {

// Every audio source under `o`, depth first in scene order.
void AddAudioSources(const engine::Object& o, OrderedJson& out) {
  // Stops the whole branch, so sources below a destroyed object are not listed either. DumpAudio
  // relies on this and passes its roots unchecked.
  if (o.IsDestroyed()) return;
  for (const auto& c : o.Components()) {
    const auto* source = dynamic_cast<const engine::AudioSource*>(c.get());
    if (!source || !source->IsAlive()) continue;
    OrderedJson j = OrderedJson::object();
    j["path"] = o.Path();
    j["clip"] = source->clip ? OrderedJson(source->clip->name) : OrderedJson(nullptr);
    j["loop"] = source->loop;
    j["playing"] = source->isPlaying();
    if (source->IsPaused()) j["paused"] = true;
    out.push_back(std::move(j));
  }
  // All levels append to the same array, so the tree comes out as one flat list with an object's
  // own sources before those of its children; "path" tells where each one sits.
  for (const auto& child : o.Children()) AddAudioSources(*child, out);
}

}  // namespace

// --- the lucky draw: its stored record (read without creating one), the panel and the pop-up

static OrderedJson DumpLuckyDraw(engine::World& world) {
  // "record" has three forms: null when nothing is stored, the string "unreadable" when the stored
  // text does not parse, and otherwise an object. "panel" and "pop" are looked up separately, so
  // each can be null while the others are filled.
  OrderedJson out = OrderedJson::object();
  const std::string text = world.Get<engine::KeyValueStore>().GetString(LD_SaveStore::kKey, "");
  std::string error;
  // Empty text is not handed to the parser, which keeps "nothing stored" apart from "stored but
  // unreadable".
  const auto record = text.empty() ? std::nullopt : LD_SaveStore::FromJson(text, &error);
  if (record) {
    OrderedJson r = OrderedJson::object();
    r["tickets"] = record->ticketCount;
    r["fragments"] = record->phoneDebris;
    r["spins"] = record->spinCount;
    r["signDays"] = record->signDays;
    r["videos"] = record->watchVideoCount;
    r["lastFreeSpin"] = record->lastFreeSpinDate.ToStoredText();
    r["lastSign"] = record->lastSignDate.ToStoredText();
    out["record"] = std::move(r);
  } else {
    out["record"] = text.empty() ? OrderedJson(nullptr) : OrderedJson("unreadable");
  }
  if (LD_Main* main = FindInScene<LD_Main>(world)) {
    OrderedJson m = OrderedJson::object();
    // Visibility is judged by the canvas group's alpha, not by the object's active flag; without a
    // group the panel counts as hidden.
    m["shown"] = main->canvasGroup && main->canvasGroup->alpha > 0;
    // The free spin is tested first: with both flags set the mode reads "free", and with neither
    // it reads "ticket".
    m["mode"] = main->isFreeSpin ? "free" : main->isAdMode ? "ad" : "ticket";
    m["spinning"] = main->isSpinning;
    m["startLabel"] = main->text_startDes ? main->text_startDes->text : "";
    m["counter"] = main->text_ticketNum ? main->text_ticketNum->text : "";
    m["startInteractable"] = main->btn_start && main->btn_start->interactable;
    out["panel"] = std::move(m);
  } else {
    out["panel"] = nullptr;
  }
  if (LD_Pop* pop = FindInScene<LD_Pop>(world)) {
    OrderedJson p = OrderedJson::object();
    p["showing"] = pop->showing;
    // Empty while the pop-up is not showing, whatever its text field still holds.
    p["text"] = pop->showing && pop->text_num ? pop->text_num->text : "";
    p["pending"] = pop->pending.size();
    out["pop"] = std::move(p);
  } else {
    out["pop"] = nullptr;
  }
  return out;
}

// Fails only when there is no GameManager. The other parts are optional: "kestrel" becomes null
// without its manager, and "ads" shrinks to the interval.
std::optional<OrderedJson> DumpGame(engine::World& world, std::string* why) {
  GameManager* game = FindInScene<GameManager>(world);
  if (!game) {
    if (why) *why = "dump game: no GameManager in the scene (has the game started?)";
    return std::nullopt;
  }
  OrderedJson board = OrderedJson::object();
  board["currentStep"] = game->currentStep;
  board["canRollDice"] = game->canRollDice;
  board["isAllMoney"] = game->isAllMoney;
  board["allMoneyLapRunning"] = game->IsAllMoneyLapRunning();
  board["canGetExtraBonus"] = game->canGetExtraBonus;
  board["needRateUs"] = game->needRateUs;
  board["loadEnd"] = game->loadEnd;
  board["cashMode"] = game->GetShowExchange();
  OrderedJson reward = OrderedJson::object();
  reward["type"] = RewardTypeName(game->nextRewardType);
  reward["amount"] = game->nextRewardNum;
  reward["multiple"] = Round(game->nextRewardMutiple);
  board["nextReward"] = std::move(reward);

  OrderedJson out = OrderedJson::object();
  out["game"] = std::move(board);
  OrderedJson ads = OrderedJson::object();
  // A static value, so it is available without an Ads component; the four keys below need one.
  ads["interstitialInterval"] = PlatformManager::interstialTimes;
  if (Ads* front = FindInScene<Ads>(world)) {
    const double now = world.Time().RealtimeSinceStartup();
    ads["lastInterstitialTime"] = Round(front->lastInterstitialTime);
    // Both times are on the world's real-time clock: with now at 95.5 and the last interstitial at
    // 60, this gives 35.5.
    ads["sinceLastInterstitial"] = Round(now - front->lastInterstitialTime);
    ads["isRewarded"] = front->isRewarded;
    ads["waitingForVideo"] = front->IsWaiting();
  }
  out["ads"] = std::move(ads);
  if (KS_Manager* ks = FindInScene<KS_Manager>(world)) {
    out["kestrel"] = DumpKestrel(world, *ks);
  } else {
    out["kestrel"] = nullptr;
  }
  out["luckyDraw"] = DumpLuckyDraw(world);
  return out;
}

OrderedJson DumpAudio(engine::World& world) {
  OrderedJson out = OrderedJson::array();
  for (const auto& root : world.Roots()) AddAudioSources(*root, out);
  return out;
}

OrderedJson DumpSounds(engine::World& world) {
  OrderedJson out = OrderedJson::array();
  for (const engine::Audio::Played& p : world.Get<engine::Audio>().History()) {
    OrderedJson j = OrderedJson::object();
    j["clip"] = p.clip;
    j["path"] = p.path;
    j["oneShot"] = p.oneShot;
    j["loop"] = p.loop;
    out.push_back(std::move(j));
  }
  return out;
}

// GameRunner records these when the Kestrel manager reports a tip. "frame" is the runner's own
// counter, which Prepare() does not reset, while "time" is read from the world that was running
// when the toast appeared.
OrderedJson DumpToasts(const std::vector<Toast>& toasts) {
  OrderedJson out = OrderedJson::array();
  for (const Toast& t : toasts) {
    OrderedJson j = OrderedJson::object();
    j["text"] = t.text;
    j["seconds"] = Round(t.seconds);
    j["frame"] = t.frame;
    j["time"] = Round(t.time);
    out.push_back(std::move(j));
  }
  return out;
}

std::optional<OrderedJson> DumpHttp(engine::World& world, std::string* why) {
  // Null unless the scripted backend is in place. GameRunner installs that one as soon as a reply
  // or failure rule is added, and the curl backend otherwise.
  const engine::ScriptedHttpBackend* scripted = world.Get<engine::Http>().Scripted();
  if (!scripted) {
    if (why) *why = "dump http: this run uses the network (a script with an http rule does not)";
    return std::nullopt;
  }
  OrderedJson out = OrderedJson::array();
  const auto& urls = scripted->Requests();
  const auto& times = scripted->RequestTimes();
  for (std::size_t i = 0; i < urls.size(); ++i) {
    OrderedJson j = OrderedJson::object();
    j["url"] = urls[i];
    // Addresses and times are parallel lists matched by index. An address without a recorded time
    // gets 0, which avoids reading past the end of the shorter list.
    j["time"] = Round(i < times.size() ? times[i] : 0.0);
    out.push_back(std::move(j));
  }
  return out;
}

std::string DumpText(const engine::OrderedJson& doc) {
  return doc.dump(2, ' ', false, engine::OrderedJson::error_handler_t::replace);
}

}  // namespace app
