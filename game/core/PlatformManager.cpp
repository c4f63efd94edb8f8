/*
 * Fetches a small configuration text at start and turns it into the interstitial interval and the
 * cash switch of GameManager, then watches the key-value store from frame to frame. The request
 * runs as a routine: it waits for the reply, and ApplyReply has ParseReply cut the text at commas
 * and colons before anything is changed. A failed or dropped reply leaves the current settings
 * alone. LoadConfig stores the login time that the second-day test in Update compares with the
 * registration time.
 */
#include "game/core/PlatformManager.h"

#include <cctype>
#include <limits>
#include <vector>

#include "engine/app/Settings.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/Http.h"
#include "engine/scene/InstanceSlot.h"
#include "engine/scene/World.h"
#include "game/ads/AnalysisManager.h"
#include "game/core/GameManager.h"

PlatformManager* PlatformManager::Instance = nullptr;
int PlatformManager::interstialTimes = 60;

namespace {

// The pieces are views into `text`, which must outlive them. There is at least one piece even for
// empty text, so index 0 can be used unchecked; "a,,b" gives "a", an empty piece and "b".
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

// A fixed set of blanks keeps the result independent of the locale.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

// The interval is static and outlives the object, so a new instance must put it back to the launch
// value.
void PlatformManager::Awake() {
  engine::TakeInstance(Instance, this, "PlatformManager");
  interstialTimes = 60;
}

void PlatformManager::OnDestroy() {
  engine::ReleaseInstance(Instance, this);
}

void PlatformManager::Start() {
  LoadConfig();
}

// An absent or empty setting falls back to the default. Trailing slashes are cut because
// kConfigPath starts with one: "host//" becomes "host".
std::string PlatformManager::BaseUrl() const {
  std::string base;
  if (auto* settings = GetWorld().TryGet<engine::Settings>())
    base = settings->GetString("remoteConfig.baseUrl", "");
  if (base.empty()) base = kDefaultBaseUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

int64_t PlatformManager::ConvertDateTimeToInt(const engine::DateTime& date) {
  return date.UnixMillis();
}

// LoadConfig appends this as the id, so a cached reply to an earlier address does not match.
// Milliseconds 5000 and random 42 give "500042".
std::string PlatformManager::GetRandomNum() {
  engine::World& world = GetWorld();
  return std::to_string(ConvertDateTimeToInt(world.Clock().Now())) +
         std::to_string(world.Rand().Range(1, 10000));
}

void PlatformManager::LoadConfig() {
  engine::World& world = GetWorld();
  world.GetLog().Info("------------loadConfig");
  // Stored before the request starts, so the login counts even if the server cannot be reached.
  world.Get<engine::KeyValueStore>().SetString("game_loginTime",
                                               world.Clock().Now().ToStoredText());
  StartRoutine("RequestConfig", RequestConfig(BaseUrl() + kConfigPath + GetRandomNum()));
}

// The address is taken by value so that the routine owns it: the caller's temporary is gone by the
// time a suspended routine resumes.
engine::Routine PlatformManager::RequestConfig(std::string address) {
  engine::World& world = GetWorld();
  world.GetLog().Info("url =============" + address);
  engine::HttpRequest request = world.Get<engine::Http>().Get(address);
  co_await request;
  const engine::HttpResult& result = request.Result();
  if (result.networkError || result.status != 200) co_return;
  ApplyReply(result.body);
}

// "-12 " gives -12, while "", "+", "1.5" and "1 2" give nullopt.
std::optional<int> PlatformManager::ParseWholeNumber(std::string_view text) {
  std::size_t i = 0, end = text.size();
  while (i < end && IsBlank(text[i])) ++i;
  while (end > i && IsBlank(text[end - 1])) --end;
  if (i == end) return std::nullopt;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    ++i;
  }
  if (i == end) return std::nullopt;
  int64_t value = 0;
  for (; i < end; ++i) {
    // isdigit is undefined for negative values, which a plain char can hold for bytes above 127.
    const auto c = static_cast<unsigned char>(text[i]);
    if (!std::isdigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    // Past the int32 range there is no whole number to take; stop before int64 could wrap.
    if (value > static_cast<int64_t>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  // The loop lets 2147483648 through because its negative is the smallest int32; without a minus
  // sign it is refused here.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(value);
}

// The body {"Cash": true,"T":30} splits into {"Cash": true and "T":30}. The first piece gets its
// brace back and turns cash on; the second is cut after the colon and before the brace, giving 30.
// The second member's name is not checked.
std::optional<PlatformManager::Reply> PlatformManager::ParseReply(std::string_view body,
                                                                  std::string* why) {
  auto drop = [why](const char* reason) -> std::optional<Reply> {
    if (why) *why = reason;
    return std::nullopt;
  };
  const std::vector<std::string_view> pieces = Split(body, ',');
  if (pieces.size() < 2) return drop("the reply has no second member");
  Reply reply;
  reply.firstMember = std::string(pieces[0]) + "}";
  const std::vector<std::string_view> colon = Split(pieces[1], ':');
  if (colon.size() < 2) return drop("the second member has no colon");
  const std::string_view number = Split(colon[1], '}')[0];
  const auto interval = ParseWholeNumber(number);
  if (!interval) return drop("the second member holds no whole number");
  reply.interval = *interval;
  // The match is on exact text, so a missing or extra space counts as cash off.
  reply.cashOn = reply.firstMember == "{\"Cash\": true}";
  return reply;
}

void PlatformManager::ApplyReply(std::string_view body) {
  engine::World& world = GetWorld();
  // The first member is traced before anything is judged, so a dropped reply shows what came.
  world.GetLog().Info("webRequest===========" + std::string(body.substr(0, body.find(','))) + "}");
  std::string why;
  const auto reply = ParseReply(body, &why);
  if (!reply) {
    world.GetLog().Error("PlatformManager RequestConfig Error : reply dropped, " + why + ".");
    return;
  }
  interstialTimes = reply->interval;
  world.GetLog().Info("interstialTimes=====================" + std::to_string(interstialTimes));
  GameManager* game = GameManager::Instance;
  if (reply->cashOn) {
    world.GetLog().Info("---------------cash =true");
    // Once loadEnd is set, a late reply no longer switches cash mode on; the interval above still
    // applies.
    if (game && !game->loadEnd) game->SetShowExchange(true);
  } else {
    world.GetLog().Info("---------------cash =false");
    if (game) game->SetShowExchange(false);
  }
}

bool PlatformManager::CheckIsNonOrganic() const {
  return GetWorld().Get<engine::KeyValueStore>().GetInt("glyph_maze_ab", 0) == 1;
}

bool PlatformManager::IsSecondDayLogin() {
  engine::World& world = GetWorld();
  auto& kv = world.Get<engine::KeyValueStore>();
  const auto login = engine::DateTime::ParseStored(kv.GetString("game_loginTime", ""));
  // On a first run the registration time is written before it is read back, so the comparison
  // below has a date to work with.
  if (kv.GetString("game_RegisterTime", "").empty())
    kv.SetString("game_RegisterTime", world.Clock().Now().ToStoredText());
  const auto registered = engine::DateTime::ParseStored(kv.GetString("game_RegisterTime", ""));
  if (!login || !registered) {
    if (!dateErrorReported_) {
      world.GetLog().Error(
          "PlatformManager IsSecondDayLogin Error : a stored date cannot be read.");
      dateErrorReported_ = true;
    }
    return false;
  }
  return login->Year() == registered->Year() && login->Month() == registered->Month() &&
         login->Day() == registered->Day() + 1;
}

void PlatformManager::Update() {
  auto& kv = GetWorld().Get<engine::KeyValueStore>();
  const bool unchanged = storeSeen_ && kv.Revision() == storeRevision_;
  // The flag is read again only when the store's revision has moved; otherwise the value from the
  // last pass serves.
  if (!unchanged) nonOrganic_ = CheckIsNonOrganic();
  GameManager* game = GameManager::Instance;
  // Done before the early return, so a GameManager that appears later still gets the switch while
  // the store is unchanged.
  if (nonOrganic_ && game) game->SetShowExchange(true);
  // Everything below reads and writes the store alone (and the clock only when no
  // registration time is stored, which writes one): on a store as the last pass left it, it
  // would find the same and do nothing.
  if (unchanged && kv.Revision() == storeRevision_) return;
  if (kv.GetString("game_D1RR", "").empty()) kv.SetString("game_D1RR", "0");
  if (IsSecondDayLogin() && kv.GetString("game_D1RR", "") == "0") {
    // Written before the event is logged, so the next pass no longer finds "0" and the event is
    // not repeated.
    kv.SetString("game_D1RR", "1");
    if (AnalysisManager::Instance) AnalysisManager::Instance->LogEvent("D1RR");
  }
  storeSeen_ = true;
  // Taken after this pass's own writes, which would otherwise look like a change and force another
  // full pass.
  storeRevision_ = kv.Revision();
  // Read once more because the store may have changed during the pass, and the revision just noted
  // would hide that.
  nonOrganic_ = CheckIsNonOrganic();
}
