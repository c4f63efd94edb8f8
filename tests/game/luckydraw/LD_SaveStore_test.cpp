#include "game/luckydraw/LD_SaveStore.h"

#include <gtest/gtest.h>

#include <string>

#include "support/HostileJson.h"

namespace {

LD_SaveData Sample() {
  LD_SaveData d;
  d.ticketCount = 3;
  d.phoneDebris = 25;
  d.moreTimesTasks = {{true, LD_TaskType::DiceCircleTime, 20, false}};
  d.signDays = 2;
  d.lastSignDate = *engine::DateTime::FromCivil(2026, 3, 1, 8, 30, 0);
  return d;
}

TEST(LD_SaveStore, ARecordReadsBackAsWritten) {
  std::string error;
  auto back = LD_SaveStore::FromJson(LD_SaveStore::ToJson(Sample()), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->ticketCount, 3);
  EXPECT_EQ(back->phoneDebris, 25);
  ASSERT_EQ(back->moreTimesTasks.size(), 1u);
  EXPECT_EQ(back->moreTimesTasks[0].target, 20);
  EXPECT_EQ(back->lastSignDate, Sample().lastSignDate);
}

TEST(LD_SaveStore, HostileOrOutOfRangeTextIsNoRecord) {
  std::vector<std::pair<std::string, std::string>> docs;
  for (const auto& doc : testsupport::HostileJsonDocuments()) docs.emplace_back(doc.name, doc.text);
  // Counts beyond an int would wrap to small plausible values if taken as they are.
  const std::string good = LD_SaveStore::ToJson(Sample());
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  docs.emplace_back("a count past int",
                    replaced("\"ticketCount\":3", "\"ticketCount\":4294967299"));
  docs.emplace_back("a count past int64",
                    replaced("\"ticketCount\":3", "\"ticketCount\":18446744073709551615"));
  docs.emplace_back("a task goal past int", replaced("\"target\":20", "\"target\":4294967316"));
  docs.emplace_back("a task kind past int", replaced("\"taskType\":1", "\"taskType\":4294967297"));
  for (const auto& [name, text] : docs) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(LD_SaveStore::FromJson(text, &error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
