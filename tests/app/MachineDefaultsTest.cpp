// The machine's built-in settings are the shipped ones, so a configuration that cannot
// be read gives the same fair machine, and says so.
#include <gtest/gtest.h>

#include <set>

#include "platform/config/Config.h"
#include "scenes/MachineDefaults.h"
#include "support/GameHarness.h"
#include "support/RunGame.h"

namespace brim {
namespace {

// Every built-in value of `table` is the shipped one under [section], and every shipped
// key of the section has a built-in value.
template <typename Defaults, typename Get>
void ExpectShippedKeyByKey(const Config& shipped, const std::string& section, const Defaults& table,
                           Get get) {
  std::set<std::string> builtIn;
  for (const auto& d : table) {
    const std::string key = section + "." + std::string(d.key);
    builtIn.insert(std::string(d.key));
    ASSERT_TRUE(shipped.Has(key)) << key;
    EXPECT_EQ(get(shipped, key), d.value) << key;
  }
  for (const std::string& key : shipped.Keys(section))
    EXPECT_TRUE(builtIn.count(key)) << section << "." << key << " has no built-in value";
}

TEST(MachineDefaultsTest, TheBuiltInValuesAreTheShippedOnesKeyByKey) {
  const auto shipped = Config::Parse(test::ShippedConfig(), "main2.toml");
  ASSERT_TRUE(shipped);
  ExpectShippedKeyByKey(*shipped, "Machine", kMachineDefaults,
                        [](const Config& c, const std::string& k) { return c.GetFloat(k); });
  ExpectShippedKeyByKey(*shipped, "Physics", kPhysicsDefaults,
                        [](const Config& c, const std::string& k) { return c.GetBool(k); });
}

std::string DrawLine(const std::string& out, int n) {
  const size_t at = out.find("draw " + std::to_string(n) + ":");
  return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
}

// Without its [Physics] and [Machine] settings the file gives the machine, and so the
// draws, of the shipped file (the same seed, the same balls).
TEST(MachineDefaultsTest, WithoutItsMachineSettingsTheFileDrawsAsShipped) {
  std::string withoutMachine = test::ShippedConfig();
  const size_t from = withoutMachine.find("\n[Physics]");
  const size_t to = withoutMachine.find("\n[[skins]]", from);
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  withoutMachine.erase(from, to - from);
  std::vector<std::string> lines;
  for (const std::string& toml : {test::ShippedConfig(), withoutMachine}) {
    test::TempDir assets, data;
    assets.Write("config/main2.toml", toml);
    const test::RunResult r = test::RunWith({"--headless", "--draws", "2", "--seed", "11",
                                             "--data-dir", data.path(), "--assets", assets.path()});
    ASSERT_EQ(r.status, 0) << r.err;
    lines.push_back(DrawLine(r.out, 1) + " / " + DrawLine(r.out, 2));
  }
  EXPECT_EQ(lines[0], lines[1]);
}

// A file that cannot be read is named in an error line, and the run still draws.
TEST(MachineDefaultsTest, AConfigThatCannotBeReadIsNamedAndTheMachineStillDraws) {
  const struct {
    const char* what;
    std::string toml;
    const char* logged;
  } cases[] = {
      {"empty", "", "config main2.toml is empty; the built-in values are used"},
      {"an invalid UTF-8 byte", test::ShippedConfig() + "\nbad = \"\xff\"\n",
       "config main2.toml cannot be read"},
      {"a duplicate key", test::ShippedConfig() + "\n[Machine]\nballMass = 0.03\n",
       "config main2.toml cannot be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir assets, data;
    assets.Write("config/main2.toml", c.toml);
    const test::RunResult r = test::RunWith({"--headless", "--draws", "1", "--seed", "11",
                                             "--data-dir", data.path(), "--assets", assets.path()});
    EXPECT_EQ(r.status, 0) << r.err.substr(0, 2000);
    EXPECT_FALSE(DrawLine(r.out, 1).empty()) << r.out;
    EXPECT_NE(r.err.find(c.logged), std::string::npos) << r.err.substr(0, 2000);
  }
}

}  // namespace
}  // namespace brim
