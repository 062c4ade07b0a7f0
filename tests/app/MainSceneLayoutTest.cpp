#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/Object.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

std::string ShippedConfig() {
  std::ifstream in(std::string(BRIM_SOURCE_ASSETS_DIR) + "/config/main2.toml");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The cameras stand where config/main2.toml [Layout] puts them, so the layout can be
// tuned without a rebuild; without the entry the built-in place is the shipped one.
TEST(MainSceneLayoutTest, CamerasStandWhereTheConfigPutsThem) {
  const std::string shipped = ShippedConfig();
  const std::string line = "CameraMain = {x = -1.5, y = -4.0, z = -22.0}";
  ASSERT_NE(shipped.find(line), std::string::npos);
  struct Case {
    const char* replacement;
    Vec3 expected;
  };
  for (const Case c : {Case{"CameraMain = {x = 2.0, y = -9.0, z = -30.0}", {2.0f, -9.0f, -30.0f}},
                       Case{"CameraMain = {y = -7.5}", {-1.5f, -7.5f, -22.0f}},
                       Case{"", {-1.5f, -4.0f, -22.0f}}}) {
    SCOPED_TRACE(c.replacement);
    std::string config = shipped;
    config.replace(config.find(line), line.size(), c.replacement);
    test::TempDir assets;
    assets.Write("config/main2.toml", config);
    test::GameHarness h;
    h.SetAssetsOverride(assets.path());
    h.Boot();
    const Object* camera = h.engine().FindIncludingInactive("CameraMain");
    ASSERT_TRUE(camera);
    const Vec3 at = camera->transform().localPosition();
    EXPECT_FLOAT_EQ(at.x, c.expected.x);
    EXPECT_FLOAT_EQ(at.y, c.expected.y);
    EXPECT_FLOAT_EQ(at.z, c.expected.z);
  }
}

}  // namespace
}  // namespace brim
