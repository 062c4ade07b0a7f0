#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/render/CameraView.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Widgets.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

// The cameras stand where config/main2.toml [Layout] puts them, so the layout can be
// tuned without a rebuild; without the entry the built-in place is the shipped one.
TEST(MainSceneLayoutTest, CamerasStandWhereTheConfigPutsThem) {
  const std::string shipped = test::ShippedConfig();
  const std::string line = "CameraMain = {x = -1.5, y = -3.1, z = -19.4}";
  ASSERT_NE(shipped.find(line), std::string::npos);
  struct Case {
    const char* replacement;
    Vec3 expected;
  };
  for (const Case c : {Case{"CameraMain = {x = 2.0, y = -9.0, z = -30.0}", {2.0f, -9.0f, -30.0f}},
                       Case{"CameraMain = {y = -7.5}", {-1.5f, -7.5f, -19.4f}},
                       Case{"", {-1.5f, -3.1f, -19.4f}}}) {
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

// Where the machine's pictured parts (every mesh under "Machine" and "MachineStand",
// the balls aside) appear through a camera: the canvas box around the corners of their
// boxes (the rim of a cylinder).
Rect MachineOnScreen(test::GameHarness& h, const std::string& cameraName,
                     const std::string& only = "") {
  const Object* cameraObject = h.engine().FindIncludingInactive(cameraName);
  EXPECT_TRUE(cameraObject);
  const CameraView view =
      CameraView::From(*cameraObject->GetComponent<Camera>(), h.engine().canvasHeight());
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  const auto visit = [&](const Object& o, const auto& self) -> void {
    if (o.name == "Balls" || o.name == "FinalCheckNumber") return;
    if (const MeshRenderer* mesh = o.GetComponent<MeshRenderer>()) {
      const Vec3 c = o.transform().position();
      const Quat turn = o.transform().rotation();
      const Vec3 half = mesh->size * 0.5f;
      std::vector<Vec3> local;
      if (mesh->kind == MeshKind::Cylinder) {
        for (int k = 0; k < 32; ++k) {
          const float a = static_cast<float>(k / 2) * 0.3927f;  // 16 points around, top and bottom
          local.push_back({std::cos(a) * half.x, k % 2 ? half.y : -half.y, std::sin(a) * half.z});
        }
      } else {
        for (int k = 0; k < 8; ++k)
          local.push_back(
              {k & 1 ? half.x : -half.x, k & 2 ? half.y : -half.y, k & 4 ? half.z : -half.z});
      }
      for (const Vec3& point : local) {
        float x = 0, y = 0;
        if (!view.ToCanvas(c + turn.Rotate(point), x, y)) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    for (const auto& child : o.children()) self(*child, self);
  };
  for (const char* root : {"Machine", "MachineStand", "DrawnBallRow"}) {
    const Object* o = h.engine().FindIncludingInactive(only.empty() ? root : only);
    EXPECT_TRUE(o) << root;
    if (o) visit(*o, visit);
    if (!only.empty()) break;
  }
  return {left, top, right - left, bottom - top};
}

// Each screen shows the whole machine in its free band, on a 9:16 screen as on a 9:21
// one: between today's word under the menu's header and the sheet (the drum above the
// start button, which stands on the stand), between the intro's title and label bands,
// and between the draw's number bar and control bar (the stand's foot may reach under the
// controls), never off the sides. The menu's and the draw's balls are as large as the
// phone's width lets the whole machine be: at least 19 CSS px across on a phone 390 CSS px
// wide, their digits at least 10 CSS px tall.
TEST(MainSceneLayoutTest, TheMachineSitsInTheFreeBandOfEachScreen) {
  std::map<std::string, float> drumTop;  // each camera's, on the 9:16 screen (the first)
  for (const float height : {kCanvasHeight, kCanvasWidth * 19.5f / 9.0f, kCanvasMaxHeight}) {
    SCOPED_TRACE(height);
    test::GameHarness h;
    h.Boot();
    h.engine().SetCanvasHeight(height);
    const auto rectOf = [&h](const std::string& name) {
      return h.engine().FindIncludingInactive(name)->GetComponent<RectTransform>()->Placed();
    };
    const Rect header = rectOf("TodaysWords"), sheet = rectOf("MenuSheet"),
               start = rectOf("StartButton");
    const Rect bar = rectOf("FinalNumbers"), controls = rectOf("DrawControlBar");
    const Rect title = rectOf("IntroTop"), label = rectOf("IntroBottom");
    struct Case {
      const char* camera;
      float from, to;     // the free band, canvas y
      const char* stand;  // the part the band may hide below its lower edge ("": none)
    };
    for (const Case c : {Case{"CameraMain", header.y + header.h, sheet.y, "StandBase"},
                         Case{"CameraIntro", title.y + title.h, label.y, "StandBase"},
                         Case{"CameraPlay", bar.y + bar.h, controls.y, "StandFoot"}}) {
      SCOPED_TRACE(c.camera);
      const Rect drum = MachineOnScreen(h, c.camera, "Drum");
      const Rect chamber = MachineOnScreen(h, c.camera, "ChamberFront");
      const Rect all = MachineOnScreen(h, c.camera);
      // A taller screen leaves no empty band above the drum: the machine stays under the
      // band's top edge, where it is on a 9:16 screen.
      if (!drumTop.count(c.camera)) drumTop[c.camera] = drum.y;
      EXPECT_NEAR(drum.y, drumTop[c.camera], 1.0f);
      for (const Rect& part : {drum, chamber}) {
        EXPECT_GE(part.y, c.from);
        EXPECT_LE(part.y + part.h, c.to);
      }
      EXPECT_GE(all.x, 0.0f);
      EXPECT_LE(all.x + all.w, kCanvasWidth);
      EXPECT_GE(all.y, c.from);
      if (std::string(c.stand).empty()) {
        EXPECT_LE(all.y + all.h, c.to);
      }
      if (std::string(c.camera) == "CameraPlay") {
        EXPECT_LE(MachineOnScreen(h, c.camera, "StandBase").y, c.to);
      }
      if (std::string(c.camera) != "CameraIntro") {
        const Object* cameraObject = h.engine().FindIncludingInactive(c.camera);
        const CameraView view =
            CameraView::From(*cameraObject->GetComponent<Camera>(), h.engine().canvasHeight());
        const float ball = 0.5f * view.PixelsPerUnit(view.Depth({-3.0f, 0.0f, 0.0f}));
        EXPECT_GE(ball * 390.0f / kCanvasWidth, 19.0f);
        // The printed digits, one or two (two wide ones condensed to the same height),
        // are 10 CSS px tall even on a ball at the back of the drum (its inner depth 1.1).
        const float back = 0.5f * view.PixelsPerUnit(view.Depth({-3.0f, 0.0f, 0.3f}));
        if (h.engine().FindAllWithTag("Ball").empty()) h.Advance(2.0);  // the balls poured in
        const std::vector<Object*> balls = h.engine().FindAllWithTag("Ball");
        ASSERT_FALSE(balls.empty());
        for (const Object* b : balls) {
          const MeshRenderer* mesh = b->GetComponent<MeshRenderer>();
          ASSERT_TRUE(mesh);
          EXPECT_GE(back * mesh->surfaceTextSize * 390.0f / kCanvasWidth, 10.0f) << b->name;
        }
      }
      if (std::string(c.camera) == "CameraMain") {
        EXPECT_LE(drum.y + drum.h, start.y);
        // The button stands on the stand: its foot on the base's top, within the base.
        const Rect base = MachineOnScreen(h, c.camera, "StandBase");
        EXPECT_NEAR(start.y + start.h, base.y, 24.0f);
        EXPECT_GE(start.x, base.x);
        EXPECT_LE(start.x + start.w, base.x + base.w);
        // Its plinth reaches down under the sheet.
        const Rect plinth = MachineOnScreen(h, c.camera, "StandPlinth");
        EXPECT_GE(plinth.y + plinth.h, sheet.y);
        EXPECT_LE(plinth.x + plinth.w, base.x + base.w);
      }
    }
  }
}

}  // namespace
}  // namespace brim
