// Remote configuration and the cash-mode switch: one GET of the configuration document at
// start (its reply may switch cash mode on and sets the interstitial interval), and a poll each
// frame for the non-organic-install flag and the second-day return. One per run, on an object
// of its own, reached through Instance while it lives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/task/Routine.h"
#include "engine/time/DateTime.h"

class PlatformManager : public engine::Component {
 public:
  static PlatformManager* Instance;  // set in Awake, cleared in OnDestroy
  static int interstialTimes;        // whole seconds between interstitials; 60 at launch
  static constexpr const char* kDefaultBaseUrl = "https://config.rollhaven.example";
  static constexpr const char* kConfigPath = "/rollhaven-android.json?id=";

  // What a configuration reply says; nullopt from ParseReply when it is to be dropped.
  struct Reply {
    bool cashOn = false;  // the first member is exactly {"Cash": true}
    int interval = 0;
    std::string firstMember;
  };

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Stores the login time and starts the request.
  void LoadConfig();
  // The request routine for `address`; the reply is read only with status 200.
  engine::Routine RequestConfig(std::string address);
  // Applies a reply body as the request routine does (split, interval, cash test).
  void ApplyReply(std::string_view body);
  bool CheckIsNonOrganic() const;
  bool IsSecondDayLogin();
  // Milliseconds since 1970-01-01 on the local clock, then a random 1..9999, no separator.
  std::string GetRandomNum();
  static int64_t ConvertDateTimeToInt(const engine::DateTime& date);
  // The configuration server's base address (setting "remoteConfig.baseUrl", https default).
  std::string BaseUrl() const;

  // Reads any bytes; nullopt when there are fewer than two comma pieces, no colon in the
  // second, or no whole int32 number after it.
  [[nodiscard]] static std::optional<Reply> ParseReply(std::string_view body,
                                                       std::string* why = nullptr);
  // A decimal int32 with optional blanks around it and an optional sign; nothing else.
  [[nodiscard]] static std::optional<int> ParseWholeNumber(std::string_view text);

 private:
  bool dateErrorReported_ = false;  // the unreadable-date line is written once per run
  // What the last Update read from the store, and the store's revision after it: while the
  // store is unchanged, the flags and dates read the same and the day-two check has done all
  // it would do.
  bool storeSeen_ = false;
  uint64_t storeRevision_ = 0;
  bool nonOrganic_ = false;
};
