// Device files: what is written reads back the same, and what is not a device file is refused
// with a sentence that says why.

#include "sync/device_file.h"

#include <gtest/gtest.h>

namespace korvana::sync {
namespace {

SyncState sample() {
  SyncState s;
  s.device = "0123abcd";
  s.days = {{"a1", "1/2/2025", 10, 1738404000.5}, {"1/2/2025#0#12", "1/2/2025", 12, std::nullopt},
            {"u", "5/3/2024 \xc3\xa9", 0, 1.0}};
  s.values = {{"Progress", {212, {1738404000500, "0123abcd"}}}, {"Firsttime", {0, {1, "other"}}},
              {"Nextworkout", {1738490400.25, {1738404000501, "other"}}}};
  s.counters = {{"0123abcd", 12}, {"before-sync-a1", 7}};
  return s;
}

TEST(DeviceFile, WhatIsWrittenReadsBackTheSame) {
  const std::string text = write_device_file(sample());
  const auto back = read_device_file(text);
  ASSERT_TRUE(back) << back.message();
  EXPECT_EQ(*back, sample());
  EXPECT_NE(text.find("\"format\": \"korvana-sync\""), std::string::npos);
  EXPECT_NE(text.find("\"completed\": null"), std::string::npos);
}

TEST(DeviceFile, WhatIsNoDeviceFileIsRefusedWithTheReason) {
  const std::string head = R"({"format": "korvana-sync", "version": 1, "device": "d1", )";
  const std::string rest = R"("values": {}, "counters": {}})";
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"", "it is not valid JSON"},
      {"{\"format\": \"korvana-sync\"", "it is not valid JSON"},
      {"[1, 2]", "it holds no JSON object"},
      {R"({"version": 1})", "it is not a Korvana device file"},
      {R"({"format": "korvana-backup", "version": 1})", "it is not a Korvana device file"},
      {R"({"format": "korvana-sync", "version": 2})", "it is of version 2; this Korvana reads version 1"},
      {R"({"format": "korvana-sync", "version": "1"})", "it has no number \"version\""},
      {R"({"format": "korvana-sync", "version": 1, "device": "../x"})", "it has no valid \"device\""},
      {head + rest, "it has no \"days\""},
      {head + R"("days": {}, )" + rest, "\"days\" is not a list"},
      {head + R"("days": [{"date": "1/2/2025", "reps": 1, "completed": null}], )" + rest,
       "entry 1 of \"days\" has no text \"id\""},
      {head + R"("days": [{"id": "a", "date": "x", "reps": 1, "completed": null}, {"id": "a", "date": "x", "reps": 1, "completed": null}], )" + rest,
       "the day \"a\" appears twice in \"days\""},
      {head + R"("days": [{"id": "a", "date": "x", "reps": -1, "completed": null}], )" + rest,
       "entry 1 of \"days\" has no \"reps\" that is a finite number from 0"},
      {head + R"("days": [{"id": "a", "date": "x", "reps": 1}], )" + rest, "entry 1 of \"days\" has no \"completed\""},
      {head + R"("days": [{"id": "a", "date": "x", "reps": 1, "completed": "today"}], )" + rest,
       "entry 1 of \"days\" has a \"completed\" that is neither a time nor null"},
      {head + R"("days": [], "values": {"Progress": {"value": 141, "stamp": 5, "device": "d1"}}, "counters": {}})",
       "the value \"Progress\" has no valid \"value\""},
      {head + R"("days": [], "values": {"Firsttime": {"value": 0, "device": "d1"}}, "counters": {}})",
       "the value \"Firsttime\" has no \"stamp\" that is a time"},
      {head + R"("days": [], "values": {}, "counters": {"a=b": 1}})",
       "the counter \"a=b\" has a name a save file cannot keep"},
      {head + R"("days": [], "values": {}, "counters": {"d1": 1e400}})", "it is not valid JSON"},
      {head + R"("days": [], "values": {}, "counters": {"d1": -2}})", "the counter \"d1\" is not a finite number from 0"},
  };
  for (const Case& c : cases) {
    const auto r = read_device_file(c.text);
    ASSERT_FALSE(r) << c.text;
    EXPECT_EQ(r.message(), c.message) << c.text;
  }
}

TEST(DeviceFile, MembersItDoesNotKnowAreIgnored) {
  const auto r = read_device_file(
      R"({"format": "korvana-sync", "version": 1, "device": "d1", "days": [], "values": {"Theme": 2},
          "counters": {}, "note": "from a later release"})");
  ASSERT_TRUE(r) << r.message();
  EXPECT_TRUE(r->values.empty());
}

}  // namespace
}  // namespace korvana::sync
