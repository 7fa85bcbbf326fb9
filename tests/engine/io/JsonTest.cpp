#include <gtest/gtest.h>

#include "engine/io/Json.h"

namespace engine {
namespace {

TEST(Json, CompactOutputKeepsDeclarationOrder) {
  Json j;
  j["zeta"] = 1;
  j["alpha"] = Json::array({1, 2});
  j["mid"] = {{"b", true}, {"a", nullptr}};
  j["text"] = "Passer:2,Shooter:1";
  j["half"] = 0.5;
  EXPECT_EQ(DumpCompact(j),
            R"({"zeta":1,"alpha":[1,2],"mid":{"b":true,"a":null},"text":"Passer:2,Shooter:1","half":0.5})");
  const auto back = ParseJson(DumpCompact(j));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(DumpCompact(*back), DumpCompact(j));
  EXPECT_EQ(back->begin().key(), "zeta");
}

TEST(Json, BadTextGivesEmptyResultAndMessage) {
  for (const char* bad : {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1}}"}) {
    std::string error;
    EXPECT_FALSE(ParseJson(bad, &error).has_value()) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  EXPECT_FALSE(ParseJson("{").has_value());  // no message wanted
}

TEST(Json, InvalidUtf8DoesNotThrowOnOutput) {
  Json j = {{"name", std::string("bad\xff")}};
  std::string out;
  EXPECT_NO_THROW(out = DumpCompact(j));
  EXPECT_EQ(out.rfind("{\"name\":\"bad", 0), 0u);
}

TEST(Json, TryGetChecksTypes) {
  const auto j = ParseJson(R"({"i":3,"f":3.0,"h":3.5,"s":"3","b":true,"big":9999999999,"neg":-2})");
  ASSERT_TRUE(j.has_value());
  int i = -1;
  EXPECT_TRUE(TryGetJson(*j, "i", i));
  EXPECT_EQ(i, 3);
  EXPECT_TRUE(TryGetJson(*j, "f", i));
  EXPECT_EQ(i, 3);
  EXPECT_TRUE(TryGetJson(*j, "neg", i));
  EXPECT_EQ(i, -2);
  i = 7;
  for (const char* key : {"h", "s", "b", "big", "missing"}) {
    EXPECT_FALSE(TryGetJson(*j, key, i)) << key;
    EXPECT_EQ(i, 7) << key;
  }
  long long big = 0;
  EXPECT_TRUE(TryGetJson(*j, "big", big));
  EXPECT_EQ(big, 9999999999LL);
  float f = 0;
  EXPECT_TRUE(TryGetJson(*j, "i", f));
  EXPECT_EQ(f, 3.0f);
  EXPECT_FALSE(TryGetJson(*j, "s", f));
  std::string s;
  EXPECT_TRUE(TryGetJson(*j, "s", s));
  EXPECT_EQ(s, "3");
  bool b = false;
  EXPECT_TRUE(TryGetJson(*j, "b", b));
  EXPECT_TRUE(b);
  EXPECT_FALSE(TryGetJson(Json::array({1}), "i", i));
  EXPECT_EQ(FindJson(*j, "nope"), nullptr);
}

}  // namespace
}  // namespace engine
