/*
 * Turns the lucky draw's record into JSON text and back, and keeps it in the key-value store.
 * LoadData reads the text through FromJson and falls back to Fresh when there is no text or it is
 * refused; SaveData writes through ToJson and flushes. Nothing is cached between calls, so a
 * caller that changes a loaded record must save it, and two copies loaded side by side overwrite
 * each other whole.
 */
#include "game/luckydraw/LD_SaveStore.h"

#include <algorithm>
#include <initializer_list>

#include "engine/io/AtomicFile.h"
#include "engine/io/Json.h"
#include "engine/io/KeyValueStore.h"

namespace {

using engine::OrderedJson;

constexpr int kSignBoardDays = 7;

// The member names and the numeric task kind must match what ReadTask looks for.
OrderedJson TaskJson(const LD_TaskState& t) {
  OrderedJson j;
  j["claimed"] = t.claimed;
  j["taskType"] = static_cast<int>(t.taskType);
  j["target"] = t.target;
  j["notified"] = t.notified;
  return j;
}

// Unlike the record's own members, a task's four members are all required. `t` is written only
// after every check has passed.
bool ReadTask(const engine::Json& j, LD_TaskState& t) {
  if (!j.is_object()) return false;
  auto claimed = j.find("claimed"), type = j.find("taskType"), target = j.find("target"),
       notified = j.find("notified");
  if (claimed == j.end() || !claimed->is_boolean() || type == j.end() || target == j.end() ||
      notified == j.end() || !notified->is_boolean())
    return false;
  const std::optional<int32_t> kind = engine::JsonInt32(*type);
  const std::optional<int32_t> goal = engine::JsonInt32(*target);
  // The bounds are the lowest and highest LD_TaskType numbers. A new kind needs a wider range
  // here, or a record that holds it is refused whole and set aside by LoadData.
  if (!kind || *kind < 0 || *kind > 2 || !goal) return false;
  t.claimed = claimed->get<bool>();
  t.taskType = static_cast<LD_TaskType>(*kind);
  t.target = *goal;
  t.notified = notified->get<bool>();
  return true;
}

}  // namespace

// `list` must be a member of `data`: SaveData writes `data`, so changes to a separate list would
// not be stored. Entries match rows by position alone, so reordering the configured rows leaves
// each claim at its old index. With two entries and four rows, entries 0 and 1 are updated and 2
// and 3 appended.
void LD_SaveStore::SyncTasks(engine::World& world, LD_SaveData& data,
                             std::vector<LD_TaskState>& list,
                             const std::vector<std::pair<LD_TaskType, int>>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i < list.size()) {
      list[i].taskType = rows[i].first;
      list[i].target = rows[i].second;
      list[i].notified = false;
    } else {
      list.push_back({false, rows[i].first, rows[i].second, false});
    }
    SaveData(world, data);
  }
}

std::string LD_SaveStore::ToJson(const LD_SaveData& d) {
  OrderedJson j;
  j["ticketCount"] = d.ticketCount;
  j["phoneDebris"] = d.phoneDebris;
  j["spinCount"] = d.spinCount;
  // Set explicitly so that an empty list is written as [] instead of being left out.
  j["moreTimesTasks"] = OrderedJson::array();
  for (const auto& t : d.moreTimesTasks) j["moreTimesTasks"].push_back(TaskJson(t));
  j["moreDebrisTasks"] = OrderedJson::array();
  for (const auto& t : d.moreDebrisTasks) j["moreDebrisTasks"].push_back(TaskJson(t));
  j["signDays"] = d.signDays;
  j["lastSignDate"] = d.lastSignDate.ToStoredText();
  j["lastFreeSpinDate"] = d.lastFreeSpinDate.ToStoredText();
  j["diceRollCount"] = d.diceRollCount;
  j["diceCircleCount"] = d.diceCircleCount;
  j["watchVideoCount"] = d.watchVideoCount;
  j["gotoPhoneShown"] = d.gotoPhoneShown;
  j["resetDate"] = d.resetDate.ToStoredText();
  return j.dump();
}

// One day back puts both claim dates on an earlier calendar day than `now`, which is the relation
// LD_Main::EarlierDay tests.
LD_SaveData LD_SaveStore::Fresh(engine::DateTime now) {
  LD_SaveData fresh;
  fresh.lastSignDate = now.AddDays(-1);
  fresh.lastFreeSpinDate = now.AddDays(-1);
  fresh.resetDate = now;
  return fresh;
}

std::optional<LD_SaveData> LD_SaveStore::FromJson(const std::string& text, std::string* error,
                                                  engine::DateTime now) {
  auto fail = [error](const std::string& why) -> std::optional<LD_SaveData> {
    if (error) *error = why;
    return std::nullopt;
  };
  std::string parseError;
  auto parsed = engine::ParseJson(text, &parseError);
  if (!parsed) return fail(parseError);
  const engine::Json& j = *parsed;
  if (!j.is_object()) return fail("not a JSON object");
  // A member the text lacks (a record from an older build) keeps its fresh value; a member that
  // is there must have its type, or the text is not a record. Unknown members are skipped.
  LD_SaveData d = Fresh(now);
  // Holds the first member that did not read. The readers below carry on after a failure, and the
  // partly filled record is dropped at the end if this is set.
  std::string bad;
  auto integer = [&](const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    const std::optional<int32_t> v = engine::JsonInt32(*it);
    if (v)
      out = *v;
    else if (bad.empty())
      bad = key;
  };
  auto date = [&](const char* key, engine::DateTime& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    auto parsedDate =
        it->is_string() ? engine::DateTime::ParseStored(it->get<std::string>()) : std::nullopt;
    if (parsedDate)
      out = *parsedDate;
    else if (bad.empty())
      bad = key;
  };
  // Appends to `out`, which Fresh leaves empty. Reading stops at the first entry that fails, and
  // that one entry makes the whole text no record.
  auto tasks = [&](const char* key, std::vector<LD_TaskState>& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    bool ok = it->is_array();
    for (std::size_t i = 0; ok && i < it->size(); ++i) {
      LD_TaskState t;
      ok = ReadTask((*it)[i], t);
      if (ok) out.push_back(t);
    }
    if (!ok && bad.empty()) bad = key;
  };
  auto flag = [&](const char* key, bool& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_boolean())
      out = it->get<bool>();
    else if (bad.empty())
      bad = key;
  };
  integer("ticketCount", d.ticketCount);
  integer("phoneDebris", d.phoneDebris);
  integer("spinCount", d.spinCount);
  tasks("moreTimesTasks", d.moreTimesTasks);
  tasks("moreDebrisTasks", d.moreDebrisTasks);
  integer("signDays", d.signDays);
  date("lastSignDate", d.lastSignDate);
  date("lastFreeSpinDate", d.lastFreeSpinDate);
  integer("diceRollCount", d.diceRollCount);
  integer("diceCircleCount", d.diceCircleCount);
  integer("watchVideoCount", d.watchVideoCount);
  flag("gotoPhoneShown", d.gotoPhoneShown);
  date("resetDate", d.resetDate);
  // Every count starts at 0 and only grows (tickets fall by one only while above 0), and the
  // sign board has seven days: a stored number outside that reads as its nearest end.
  for (int* count : {&d.ticketCount, &d.phoneDebris, &d.spinCount, &d.diceRollCount,
                     &d.diceCircleCount, &d.watchVideoCount})
    *count = std::max(*count, 0);
  // A stored 9 reads as 7 and a stored -2 as 0.
  d.signDays = std::clamp(d.signDays, 0, kSignBoardDays);
  if (!bad.empty()) return fail("member \"" + bad + "\" is of the wrong type");
  return d;
}

// Each path here returns a record, so a caller always has one to work on.
std::optional<LD_SaveData> LD_SaveStore::LoadData(engine::World& world) {
  auto& kv = world.Get<engine::KeyValueStore>();
  const std::string text = kv.GetString(kKey, "");
  // Read once, so that the fresh record's dates and the stamp of a set-aside record agree.
  const engine::DateTime now = world.Clock().Now();
  // A missing key and a key holding empty text are treated alike.
  if (text.empty()) {
    LD_SaveData fresh = Fresh(now);
    SaveData(world, fresh);
    return fresh;
  }
  std::string error;
  if (auto data = FromJson(text, &error, now)) return data;
  // Text that is not a record is moved under a key of its own, as the data folder sets a
  // damaged file aside, so it is kept for a look later while the draw goes on with a fresh
  // record. Left in place it would stop every later earning and log at every access.
  const std::string stem = std::string(kKey) + ".damaged-" + engine::AtomicFile::StampText(now);
  // The plain stem is tried first, then "-2", "-3" and so on, so a second damaged record within
  // the same stamp does not replace the first.
  std::string aside = stem;
  for (int n = 2; kv.HasKey(aside); ++n) aside = stem + "-" + std::to_string(n);
  // Copied aside before the fresh record takes over kKey. The flush inside SaveData below covers
  // both writes.
  kv.SetString(aside, text);
  world.GetLog().Error("LD_SaveStore LoadData Error : " + error + "; kept the damaged record as " +
                       aside + " and started a fresh one.");
  LD_SaveData fresh = Fresh(now);
  SaveData(world, fresh);
  return fresh;
}

void LD_SaveStore::SaveData(engine::World& world, const LD_SaveData& data) {
  auto& kv = world.Get<engine::KeyValueStore>();
  kv.SetString(kKey, ToJson(data));
  kv.Save();
}
