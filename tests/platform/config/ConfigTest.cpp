#include <gtest/gtest.h>

#include "draw/WindForce.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/config/Config.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

// Each value read with each getter: the right type gives the value, any other type the
// default and a warning naming the file and the path.
TEST(ConfigTest, AValueOfTheWrongTypeReadsAsTheDefaultWithAWarning) {
  const auto config = Config::Parse(
      "flag = true\n"
      "count = 7\n"
      "big = 3000000000\n"
      "ratio = 2.5\n"
      "name = \"seven\"\n"
      "when = 1979-05-27\n"
      "table = { a = 1 }\n"
      "words = [\"a\", \"b\"]\n"
      "mixedWords = [\"a\", 2]\n"
      "numbers = [1, 2]\n"
      "mixedNumbers = [1, true]\n"
      "hugeNumbers = [1, 9999999999]\n",
      "test.toml");
  ASSERT_TRUE(config);
  struct Case {
    const char* path;
    const char* getter;  // "int", "float", "bool", "string"
    bool typed;          // the value is of that type
  };
  const Case cases[] = {
      {"flag", "int", false},     {"flag", "float", false},   {"flag", "string", false},
      {"flag", "bool", true},     {"count", "int", true},     {"count", "float", true},
      {"count", "bool", false},   {"count", "string", false}, {"big", "int", false},
      {"ratio", "int", false},    {"ratio", "float", true},   {"ratio", "bool", false},
      {"name", "int", false},     {"name", "string", true},   {"when", "string", false},
      {"when", "int", false},     {"table", "int", false},    {"table", "string", false},
      {"words", "string", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " as " + c.getter);
    LogCapture log;
    const std::string getter = c.getter;
    bool gotDefault = false;
    if (getter == "int") gotDefault = config->GetInt(c.path, -42) == -42;
    if (getter == "float") gotDefault = config->GetFloat(c.path, -4.5f) == -4.5f;
    if (getter == "bool")
      gotDefault = config->GetBool(c.path, false) == false && config->GetBool(c.path, true) == true;
    if (getter == "string") gotDefault = config->GetString(c.path, "dflt") == "dflt";
    EXPECT_EQ(gotDefault, !c.typed);
    EXPECT_EQ(
        log.Contains(LogLevel::Warning, std::string("config test.toml: ") + c.path + " is not a"),
        !c.typed);
  }
  EXPECT_EQ(config->GetInt("count"), 7);
  EXPECT_EQ(config->GetFloat("count"), 7.0f);
  EXPECT_EQ(config->GetStrings("words"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(config->GetInts("numbers"), (std::vector<int>{1, 2}));
  LogCapture log;
  EXPECT_TRUE(config->GetStrings("mixedWords").empty());
  EXPECT_TRUE(config->GetInts("mixedNumbers").empty());
  EXPECT_TRUE(config->GetInts("hugeNumbers").empty());
  EXPECT_TRUE(config->GetInts("words").empty());
  EXPECT_EQ(log.Count("is not a list of"), 4);
}

// A key nested deeper than any real setting is refused before the TOML library sees it
// (which recurses once per level and overflows the stack at tens of thousands).
TEST(ConfigTest, AFileNestedTooDeepIsRefusedBeforeParsing) {
  auto repeat = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  struct Case {
    const char* what;
    std::string text;
    bool read;
  };
  const Case cases[] = {
      {"a dotted key 200000 deep", "a" + repeat(".a", 200000) + " = 1\n", false},
      {"a table header 200000 deep", "[a" + repeat(".a", 200000) + "]\n", false},
      {"an array of tables 100 deep", "[[a" + repeat(".a", 100) + "]]\n", false},
      {"quoted segments 100 deep", "a" + repeat(".\"b.c\"", 100) + " = 1\n", false},
      {"arrays 100 deep", "x = " + repeat("[", 100) + repeat("]", 100) + "\n", false},
      {"inline tables 100 deep", "x = " + repeat("{a=", 100) + "1" + repeat("}", 100) + "\n",
       false},
      {"a dotted key 64 deep", "a" + repeat(".a", 63) + " = 1\n", true},
      {"dots inside strings and comments",
       "x = \"" + repeat(".", 1000) + "\" # " + repeat(".", 1000) + "\ny = '''\n" +
           repeat("a.", 1000) + "'''\n",
       true},
      {"many floats on a line", "x = [" + repeat("1.5, ", 1000) + "2.5]\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    EXPECT_EQ(Config::Parse(c.text, "deep.toml").has_value(), c.read);
    EXPECT_EQ(log.Contains(LogLevel::Error, "config deep.toml nests"), !c.read);
  }
}

// The scene's settings go through the same getters: a daily reward price of true pays
// the built-in price, and a wind speed of true leaves the wind at its built-in speed.
TEST(ConfigTest, WronglyTypedSceneSettingsReadAsTheirDefaults) {
  const std::string toml =
      test::ShippedConfigWith({{"rewardPrice", "true"}, {"windSpeed", "true"}});
  ASSERT_FALSE(toml.empty());
  test::TempDir assets;
  assets.Write("config/main2.toml", toml);
  test::GameHarness h;
  h.SetAssetsOverride(assets.path());
  h.store().SetString("Time", "-8584975396854775808");  // long ago: the reward is due
  h.Boot();
  h.Step();
  EXPECT_EQ(h.OutputLines("toast: Daily Reward +150").size(), 1u) << h.Output();
  EXPECT_TRUE(
      h.log().Contains(LogLevel::Warning, "DataManager.rewardPrice is not a 32-bit integer"));
  EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "Machine.windSpeed is not a 32-bit integer"));
  const WindForce* wind = h.Find("WindVolume")->GetComponent<WindForce>();
  ASSERT_NE(wind, nullptr);
  EXPECT_EQ(wind->moveSpeed, 10);
}

// A price or reward below 0 reads as its default with a warning: a daily reward of
// -1000 would take the player's points, a skin of -50 would pay for being chosen.
TEST(ConfigTest, APriceOrRewardBelowZeroReadsAsItsDefault) {
  const std::string toml =
      test::ShippedConfigWith({{"rewardPrice", "-1000"}, {"recommendPrice", "-5"}});
  ASSERT_FALSE(toml.empty());
  test::TempDir assets;
  assets.Write("config/main2.toml", toml);
  test::GameHarness h;
  h.SetAssetsOverride(assets.path());
  h.store().SetInt("Point", 400);
  h.store().SetString("Time", "-8584975396854775808");  // long ago: the reward is due
  h.Boot();
  h.Step();
  EXPECT_EQ(h.OutputLines("toast: Daily Reward +150").size(), 1u) << h.Output();
  EXPECT_EQ(h.store().GetInt("Point", -1), 550);
  EXPECT_TRUE(h.log().Contains(LogLevel::Warning,
                               "DataManager.rewardPrice is -1000, below 0; using the default 100"));
  EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "DataManager.recommendPrice is -5, below 0"));
}

}  // namespace
}  // namespace brim
