// The game in a real window on a virtual display. The test runs itself again under
// xvfb-run (a fresh X server with software GL) and plays there as a person would:
// mouse clicks through the window's own event queue, then it checks the captured
// picture of the running draw against where the widgets and balls are.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/WindowRun.h"
#include "draw/DrawnBallRow.h"
#include "draw/NumberBall.h"
#include "platform/ads/AdNetwork.h"
#include "platform/desktop/DesktopCamera.h"
#include "platform/render/CameraView.h"
#include "platform/render/FrameCapture.h"
#include "platform/render/RenderComponents.h"
#include "platform/share/DesktopShareSheet.h"
#include "platform/ui/HouseAd.h"
#include "platform/ui/Widgets.h"
#include "support/GameHarness.h"
#include "support/TicketPictures.h"
#include "ticket/TicketPayload.h"

extern char** environ;

namespace brim {
namespace {

constexpr const char* kInside = "BRIM_WINDOW_TEST_DISPLAY";  // set in the run under xvfb-run
constexpr double kFrame = 1.0 / 60.0;

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    const size_t end = dirs.find(':', start);
    const std::string dir =
        dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

// Runs this test program again, this one test only, under xvfb-run; its exit status.
int RunUnderXvfb(const std::string& test) {
  std::error_code ec;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  if (ec) return -1;
  const std::string filter = "--gtest_filter=" + test;
  std::vector<std::string> args = {"xvfb-run", "-a", "-s", "-screen 0 1024x1400x24", self, filter};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env;
  std::string asan = "ASAN_OPTIONS=";
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind(asan, 0) == 0)
      asan = entry + ":";
    else
      env.push_back(entry);
  }
  // Under the sanitizers, memory errors still stop the run; leak checking does not
  // apply there: the system's X11, GL and D-Bus libraries keep allocations for the
  // life of the process, which LeakSanitizer would report as the game's.
  env.push_back(asan + "detect_leaks=0");
  env.push_back(std::string(kInside) + "=1");
  env.push_back("SDL_AUDIODRIVER=dummy");
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xvfb-run", nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

enum class XvfbRun { Inside, Done, Unavailable };

// Inside the virtual display: Inside, and the test goes on. Outside: runs the current
// test again under xvfb-run, expects it to pass and gives Done, or Unavailable without it.
XvfbRun RunThisTestUnderXvfb() {
  if (std::getenv(kInside)) return XvfbRun::Inside;
  if (!OnPath("xvfb-run")) return XvfbRun::Unavailable;
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const int status = RunUnderXvfb(std::string(info->test_suite_name()) + "." + info->name());
  EXPECT_EQ(status, 0) << "the run under xvfb-run failed (its output is above)";
  return XvfbRun::Done;
}

struct Rgb {
  int r = 0, g = 0, b = 0;
};

Rgb PixelAt(const RgbImage& image, float x, float y) {
  uint8_t r = 0, g = 0, b = 0;
  image.At(static_cast<int>(x), static_cast<int>(y), r, g, b);
  return {r, g, b};
}

bool Near(Rgb p, Color c, int tolerance) {
  auto ch = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
  return std::abs(p.r - ch(c.r)) <= tolerance && std::abs(p.g - ch(c.g)) <= tolerance &&
         std::abs(p.b - ch(c.b)) <= tolerance;
}

int CountIn(const RgbImage& image, Rect r, bool (*match)(Rgb)) {
  int n = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
      n += match(PixelAt(image, static_cast<float>(x), static_cast<float>(y)));
  return n;
}

bool White(Rgb p) { return p.r > 235 && p.g > 235 && p.b > 235; }
// The balls' skin in this test is "Lucky Red" (#E0403A), lit or in shade.
bool BallRed(Rgb p) { return p.r > 90 && p.r > p.g + 45 && p.r > p.b + 40 && p.g < 150; }

class WindowPlay {
 public:
  explicit WindowPlay(test::GameHarness& game, WindowRun& window) : game_(game), window_(window) {}

  void Frame() { window_.Frame(game_.engine(), kFrame); }
  // Frames, drawing only every fourth to keep the test quick, until `done` holds.
  bool FramesUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      if (i % 4 == 0)
        Frame();
      else
        game_.engine().RunFrame(kFrame);
    }
    return done();
  }
  // A mouse click at the centre of the named widget, through the window's event queue.
  // Past the start-up logo, then a tap on the intro, as a person gets to the menu.
  bool ToMenu() {
    if (!FramesUntil([this] { return !game_.IsActive("StartUpUI"); }, 60 * 10)) return false;
    Click("IntroEnterButton");
    return true;
  }

  void Click(const std::string& name) {
    const Rect r = RectOf(name);
    ClickAt(r.x + r.w / 2, r.y + r.h / 2);
  }
  // A click at a canvas position.
  void ClickAt(float x, float y) {
    const CanvasMapping map = window_.window().Mapping();
    WindowEvent e;
    e.x = map.PointXFromCanvas(x);
    e.y = map.PointYFromCanvas(y);
    for (const auto kind : {WindowEvent::Kind::PointerMove, WindowEvent::Kind::PointerDown,
                            WindowEvent::Kind::PointerUp}) {
      e.kind = kind;
      window_.window().Post(e);
      Frame();
    }
  }
  void Key(const std::string& key, WindowEvent::Kind kind) {
    WindowEvent e;
    e.kind = kind;
    e.key = key;
    window_.window().Post(e);
    Frame();
  }
  Rect RectOf(const std::string& name) const {
    const Object* o = game_.engine().FindIncludingInactive(name);
    const RectTransform* rt = o ? o->GetComponent<RectTransform>() : nullptr;
    EXPECT_TRUE(rt) << name;
    return rt ? rt->rect : Rect{};
  }

 private:
  test::GameHarness& game_;
  WindowRun& window_;
};

// The game's window at its default size, 720 x 1280.
std::unique_ptr<WindowRun> OpenWindow() {
  Options options;
  options.windowScale = 1.0f;
  return WindowRun::Open(options);
}

TEST(WindowTest, PlaysTheMainSceneInAWindowUnderXvfb) {
  if (const XvfbRun run = RunThisTestUnderXvfb(); run != XvfbRun::Inside) {
    if (run == XvfbRun::Unavailable)
      GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps.sh installs it)";
    return;  // the run under xvfb-run was this test, and checked its status
  }

  test::GameHarness game;
  game.store().SetInt("BallSkin", 1);  // red balls: easy to tell from the glass and the backdrop
  game.services().devShortcuts = true;
  game.Boot();
  const std::unique_ptr<WindowRun> window = OpenWindow();
  ASSERT_TRUE(window) << "no window on the virtual display";
  WindowPlay play(game, *window);

  // The logo, then the intro: a person taps the screen, then the start button. The
  // intro takes every touch: a tap where a menu button lies beneath only begins.
  ASSERT_TRUE(play.FramesUntil([&] { return !game.IsActive("StartUpUI"); }, 60 * 10));
  const Rect below = play.RectOf("CommonButton1");
  play.ClickAt(below.x + below.w / 2, below.y + below.h / 2);
  EXPECT_FALSE(game.IsActive("IntroPanel"));
  EXPECT_FALSE(game.IsActive("BallSettingUI"));
  ASSERT_TRUE(play.FramesUntil([&] { return game.IsActive("StartButton"); }, 60 * 5));
  // Developer key A: +100 points a frame while held.
  play.Key("A", WindowEvent::Kind::KeyDown);
  play.Key("A", WindowEvent::Kind::KeyUp);
  EXPECT_NE(game.TextOf("PointText").find(": 100"), std::string::npos) << game.TextOf("PointText");
  play.Click("StartButton");
  ASSERT_TRUE(play.FramesUntil([&] { return game.IsActive("DrawScreen"); }, 60 * 5));
  EXPECT_GE(game.audio().Count("start"), 1);
  ASSERT_TRUE(play.FramesUntil(
      [&] { return game.TextOf("FinalNumber7").find_first_not_of(' ') != std::string::npos; },
      60 * 60 * 3))
      << "no seventh ball";
  // Balls out close together are revealed one by one; each slot fills as its reveal
  // begins, the bonus's last (the result card comes only after it has been seen).
  const DrawnBallRow* row = game.Find("DrawnBallRow")->GetComponent<DrawnBallRow>();
  ASSERT_TRUE(play.FramesUntil([&] { return row->Phase(6) >= 1; }, 60 * 15));

  const RgbImage frame = window->FrameAndCapture(game.engine(), kFrame);
  ASSERT_EQ(frame.width, 720);
  ASSERT_EQ(frame.height, 1280);
  std::string why;
  if (const char* keep = std::getenv("BRIM_WINDOW_TEST_PNG")) WritePng(frame, keep, &why);

  // Each of the seven slots is a ball in its number's range colour with the number on
  // it, and the gaps between them show the bar, not a ball (the bonus stands after a "+").
  const Image* bar = game.Find("FinalNumbers")->GetComponent<Image>();
  for (int i = 1; i <= 7; ++i) {
    SCOPED_TRACE("FinalNumber" + std::to_string(i));
    const Rect r = play.RectOf("FinalBall" + std::to_string(i));
    const float cx = r.x + r.w / 2, cy = r.y + r.h / 2, radius = r.w / 2;
    const std::optional<int> number = BallNumberOf(game.TextOf("FinalNumber" + std::to_string(i)));
    ASSERT_TRUE(number);
    const Color colour = *BallColor(*number);
    EXPECT_TRUE(Near(PixelAt(frame, cx, cy + radius * 0.8f), colour, 16));
    const Rgb ink = *number <= 10 ? Rgb{31, 31, 46} : Rgb{255, 255, 255};
    int digits = 0;
    for (float y = cy - radius * 0.5f; y < cy + radius * 0.5f; ++y)
      for (float x = cx - radius * 0.6f; x < cx + radius * 0.6f; ++x) {
        const Rgb p = PixelAt(frame, x, y);
        digits += std::abs(p.r - ink.r) + std::abs(p.g - ink.g) + std::abs(p.b - ink.b) < 60;
      }
    EXPECT_GE(digits, 25);
    if (i < 6) {
      const Rect next = play.RectOf("FinalBall" + std::to_string(i + 1));
      const float gapX = (r.x + r.w + next.x) / 2;
      EXPECT_TRUE(Near(PixelAt(frame, gapX, cy), bar->color, 10));
    }
  }
  // The in-draw buttons: their colour inside their rectangles, a white label on it, and
  // not their colour just beside them.
  for (const char* name : {"IngResetButton", "StopButton", "ToMainButton"}) {
    SCOPED_TRACE(name);
    const Object* o = game.Find(name);
    ASSERT_TRUE(o);
    const Button* button = o->GetComponent<Button>();
    const Image* image = o->GetComponent<Image>();
    ASSERT_TRUE(button && image);
    const Color c{image->color.r * button->tint.r, image->color.g * button->tint.g,
                  image->color.b * button->tint.b, 1};
    const Rect r = play.RectOf(name);
    const float midY = r.y + r.h / 2;
    EXPECT_TRUE(Near(PixelAt(frame, r.x + 10, midY), c, 14));
    EXPECT_TRUE(Near(PixelAt(frame, r.x + r.w - 10, midY), c, 14));
    EXPECT_FALSE(Near(PixelAt(frame, r.x - 5, midY), c, 40));
    EXPECT_FALSE(Near(PixelAt(frame, r.x + r.w + 5, midY), c, 40));
    EXPECT_GE(CountIn(frame, r, White), 30);
  }
  // The balls still in the drum are drawn where the camera sees them: red at 0.8 of their
  // radius, around the number printed on them.
  const auto view = CameraView::Active(game.engine());
  ASSERT_TRUE(view);
  int inView = 0, seen = 0;
  for (Object* ball : game.engine().FindAllWithTag("Ball")) {
    float x = 0, y = 0;
    const Vec3 p = ball->transform().position();
    if (!view->ToCanvas(p, x, y)) continue;
    const float radius = 0.25f * view->PixelsPerUnit(view->Depth(p));
    if (x < radius || x > 720 - radius || y < 300 || y > 1100)
      continue;  // off screen or under the slots
    ++inView;
    int red = 0;
    for (int k = 0; k < 8; ++k) {
      const float a = static_cast<float>(k) * 0.785398f;
      red +=
          BallRed(PixelAt(frame, x + std::cos(a) * radius * 0.8f, y + std::sin(a) * radius * 0.8f));
    }
    seen += red >= 4;
  }
  EXPECT_GE(inView, 15);
  EXPECT_GE(seen * 10, inView * 7) << seen << " of " << inView << " balls in view are drawn";

  // "Draw Again" on the result panel brings the interstitial: the house ad covers the
  // game and only its own close button acts.
  ASSERT_TRUE(play.FramesUntil([&] { return game.IsActive("RetryButton"); }, 60 * 10));
  // The result is modal: a tap on the dim above the card, or where the draw screen's
  // stop button lies under the card, changes nothing.
  const Rect stop = play.RectOf("StopButton");
  play.ClickAt(360, 240);
  play.ClickAt(stop.x + stop.w / 2, stop.y + stop.h / 2);
  EXPECT_TRUE(game.IsActive("FinalResultUI"));
  EXPECT_TRUE(game.IsActive("DrawScreen"));
  EXPECT_FALSE(game.IsActive("MainPanel"));
  ASSERT_TRUE(
      play.FramesUntil([&] { return game.ads().CountRequests("load interstitial") > 0; }, 60));
  play.Click("RetryButton");
  ASSERT_TRUE(game.ads().Showing()) << "no interstitial was shown";
  const RgbImage ad = window->FrameAndCapture(game.engine(), kFrame);
  if (const char* keep = std::getenv("BRIM_WINDOW_TEST_PNG"))
    WritePng(ad, std::string(keep) + ".ad.png", &why);
  const Rect close = house_ad::kCloseWide;
  EXPECT_TRUE(Near(PixelAt(ad, close.x + 12, close.y + close.h / 2), {0.90f, 0.45f, 0.20f, 1}, 14));
  EXPECT_TRUE(Near(PixelAt(ad, house_ad::kCard.x + 20, house_ad::kCard.y + 500),
                   {0.99f, 0.98f, 0.95f, 1}, 8));
  play.ClickAt(360, 1200);  // outside the card: nothing
  EXPECT_TRUE(game.ads().Showing());
  play.ClickAt(close.x + close.w / 2, close.y + close.h / 2);
  play.Frame();
  EXPECT_FALSE(game.ads().Showing());

  // Escape quits the way the platform's quit does.
  play.Key("Escape", WindowEvent::Kind::KeyDown);
  EXPECT_TRUE(game.engine().quitRequested());
}

TEST(WindowTest, ShowsTheCameraPictureMirroredAndTheStampsOfATicket) {
  if (const XvfbRun run = RunThisTestUnderXvfb(); run != XvfbRun::Inside) {
    if (run == XvfbRun::Unavailable)
      GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps.sh installs it)";
    return;  // the run under xvfb-run was this test, and checked its status
  }

  // A ticket of round 1200 (1 2 4 16 20 32, bonus 45) held in the left part of the picture.
  test::TempDir dir;
  CodeInView place;
  place.centreX = 0.3f;
  const std::string picture = dir.path() + "/ticket.png";
  ASSERT_TRUE(test::SavePicture(
      test::TicketFrame(MakeTicketPayload(1200, {{1, 2, 4, 16, 20, 45}}), 1280, 720, place, 5),
      picture));
  test::GameHarness game;
  game.SetCamera(MakeDesktopCamera({picture, true}));
  game.services().decodeBesideFrame = true;  // as the game's window does
  game.device().language = "ko";
  game.Boot();
  const std::unique_ptr<WindowRun> window = OpenWindow();
  ASSERT_TRUE(window) << "no window on the virtual display";
  WindowPlay play(game, *window);
  ASSERT_TRUE(play.ToMenu());
  ASSERT_TRUE(play.FramesUntil([&] { return game.IsActive("TicketCheckButton"); }, 60 * 5));
  play.Click("TicketCheckButton");
  ASSERT_TRUE(play.FramesUntil([&] { return !game.OutputLines("ticket: ").empty(); }, 60 * 10))
      << "the ticket was never read";
  EXPECT_EQ(game.OutputLines("ticket: ").front(),
            "ticket: round 1200 against 1200 | A 1* 2* 4* 16* 20* 45+ =2nd");
  ASSERT_TRUE(play.FramesUntil([&] { return !game.engine().FindAllWithTag("stamp").empty(); }, 5));
  for (int i = 0; i < 70; ++i) play.Frame();  // the flash has faded

  const RgbImage frame = window->FrameAndCapture(game.engine(), kFrame);
  std::string why;
  if (const char* keep = std::getenv("BRIM_WINDOW_TEST_PNG"))
    WritePng(frame, std::string(keep) + ".scanner.png", &why);
  // The code's white modules are in the right half of the view: the preview is mirrored.
  const Rect view = play.RectOf("webCamRenderer");
  const int leftWhite = CountIn(frame, {view.x, view.y, view.w / 2, view.h}, White);
  const int rightWhite = CountIn(frame, {view.x + view.w / 2, view.y, view.w / 2, view.h}, White);
  EXPECT_GE(rightWhite, 2000);
  EXPECT_LE(leftWhite, rightWhite / 20) << leftWhite << " white pixels on the left";
  // A red mark on a main number, a blue ring (not a disc) on the bonus, nothing on the rest.
  auto centre = [&](const std::string& name) {
    const Rect r = play.RectOf(name);
    return std::pair<float, float>{r.x + r.w / 2, r.y + r.h / 2};
  };
  auto reddish = [](Rgb p) { return p.r > p.g + 60 && p.r > p.b + 60; };
  auto bluish = [](Rgb p) { return p.b > p.r + 80 && p.b > p.g + 40; };
  const auto [ax, ay] = centre("numberSetAtext1");
  EXPECT_TRUE(reddish(PixelAt(frame, ax + 18, ay))) << "no main stamp on A1";
  const auto [bx, by] = centre("numberSetAtext6");
  EXPECT_TRUE(bluish(PixelAt(frame, bx + 24, by))) << "no ring on A6";
  EXPECT_FALSE(bluish(PixelAt(frame, bx + 12, by))) << "the bonus ring is filled";
  const auto [ex, ey] = centre("rankTextA");
  EXPECT_FALSE(reddish(PixelAt(frame, ex - 80, ey)));
}

}  // namespace
}  // namespace brim

namespace brim {
namespace {

// A cut-short font (here: the shipped one, cut at half its length) is refused before the
// UI library reads it; the window draws its texts in the built-in font and goes on.
TEST(WindowTest, ACutShortFontIsRefusedAndTheBuiltInFontIsUsed) {
  if (const XvfbRun run = RunThisTestUnderXvfb(); run != XvfbRun::Inside) {
    if (run == XvfbRun::Unavailable)
      GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps.sh installs it)";
    return;  // the run under xvfb-run was this test, and checked its status
  }
  test::TempDir assets;
  for (const char* name : {"NanumSquareRoundR.ttf", "NanumSquareRoundB.ttf"}) {
    std::ifstream in(std::string("/usr/share/fonts/truetype/nanum/") + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string font = bytes.str();
    ASSERT_FALSE(font.empty());
    assets.Write(std::string("fonts/") + name, font.substr(0, font.size() / 2));
  }
  test::GameHarness game;
  game.Boot();
  Options options;
  options.windowScale = 0.5f;
  options.assetsDir = assets.path();
  const std::unique_ptr<WindowRun> window = WindowRun::Open(options);
  ASSERT_TRUE(window) << "no window on the virtual display";
  EXPECT_TRUE(game.log().Contains(LogLevel::Error, "NanumSquareRoundR.ttf refused: cut short"));
  EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "built-in Latin font"));
  WindowPlay play(game, *window);
  ASSERT_TRUE(play.FramesUntil([&] { return !game.IsActive("StartUpUI"); }, 60 * 10));
  const RgbImage frame = window->FrameAndCapture(game.engine(), kFrame);
  EXPECT_GT(frame.width, 0);
}

TEST(WindowTest, ShareWritesTheDrawnScreenAndItsSheetDoesWhatEachTargetSays) {
  if (const XvfbRun run = RunThisTestUnderXvfb(); run != XvfbRun::Inside) {
    if (run == XvfbRun::Unavailable)
      GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps.sh installs it)";
    return;
  }
  test::GameHarness game;
  Options options;
  options.windowScale = 0.5f;
  const std::unique_ptr<WindowRun> window = WindowRun::Open(options);
  ASSERT_TRUE(window) << "no window on the virtual display";
  test::FakePrograms programs;
  programs.installed = {"xdg-open"};
  test::TempDir pictures;
  Window& w = window->window();
  DesktopShareSheet sheet(
      programs, game.device(), [&w](const std::string& text) { return w.SetClipboardText(text); },
      pictures.path());
  game.services().capture = window.get();
  game.services().share = &sheet;
  game.Boot();
  WindowPlay play(game, *window);
  ASSERT_TRUE(play.ToMenu());
  ASSERT_TRUE(play.FramesUntil([&] { return game.IsActive("MainPanel"); }, 60 * 5));

  const std::string shared = game.cacheDir() + "/shared img.png";
  const auto readAll = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const CanvasMapping map = w.Mapping();
  std::string previous;
  for (const char* target :
       {"ShareOpenButton", "ShareCopyButton", "ShareSaveButton", "ShareCloseButton"}) {
    SCOPED_TRACE(target);
    play.Click("CommonButton8");
    ASSERT_TRUE(play.FramesUntil([&] { return game.IsActive("ShareSheetUI"); }, 10));
    const std::string bytes = readAll(shared);
    ASSERT_GT(bytes.size(), 26u);
    const auto be = [&](size_t at) {
      return (int(uint8_t(bytes[at])) << 24) | (int(uint8_t(bytes[at + 1])) << 16) |
             (int(uint8_t(bytes[at + 2])) << 8) | int(uint8_t(bytes[at + 3]));
    };
    EXPECT_EQ(be(16), map.viewportWidth());
    EXPECT_EQ(be(20), map.viewportHeight());
    EXPECT_EQ(int(uint8_t(bytes[25])), 2);  // RGB, no alpha
    if (!previous.empty()) {
      EXPECT_NE(bytes, previous);  // a new picture over the old (the last toast shows on it)
    }
    previous = bytes;
    play.Click(target);
    EXPECT_FALSE(game.IsActive("ShareSheetUI"));
  }
  EXPECT_EQ(programs.starts, (std::vector<std::vector<std::string>>{{"xdg-open", shared}}));
  EXPECT_TRUE(game.log().Contains("Share result: Completed, selected app: Image viewer"));
  EXPECT_TRUE(game.log().Contains("Share result: Completed, selected app: Clipboard"));
  EXPECT_TRUE(game.log().Contains("Share result: Completed, selected app: Pictures"));
  EXPECT_TRUE(game.log().Contains("Share result: Dismissed, selected app: "));
  EXPECT_EQ(readAll(sheet.lastSaved()).substr(1, 3), "PNG");  // the third share's picture, saved
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(game.cacheDir()))
    files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace brim
