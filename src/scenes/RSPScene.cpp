// The rock-scissors-paper scene "RSP": a coin-operated machine in a red cabinet. At the
// top the way out, the title and the points counter, under them a heart for each heart
// of the day; the marquee holds the machine's display (the hand it shows) inside a
// ring of ten roulette lamps, each marked with its prize; below it the result line,
// the three hand controls behind their cover, and the insert slot. While a hand may be
// chosen a dark veil lies over everything but the display and the hand controls. The
// final report is a modal card. Every picture is drawn by the game when the scene is
// first built.
#include <cmath>
#include <string>

#include "minigames/GameManager.h"
#include "minigames/RSPPictures.h"
#include "platform/config/Config.h"
#include "platform/render/RenderComponents.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"

namespace brim {

namespace {

constexpr Color kCabinetBack{0.16f, 0.03f, 0.06f, 1};
constexpr Color kCream{0.99f, 0.94f, 0.80f, 1};
constexpr Color kGold{1.0f, 0.82f, 0.25f, 1};
constexpr Color kGlass{0.06f, 0.04f, 0.10f, 0.92f};
constexpr Color kChrome{0.78f, 0.80f, 0.86f, 1};
constexpr Color kBulb{0.62f, 0.50f, 0.36f, 1};                  // an unlit lamp
constexpr Color kPrizeInk{0.20f, 0.09f, 0.04f, 1};              // reads on a lit and an unlit lamp
constexpr float kRingX = 360, kRingY = 468, kRingRadius = 212;  // canvas pixels

}  // namespace

void BuildRSPScene(Scene& scene) {
  rsp::DrawAll(scene.engine().services().pictures);
  const Config cfg = Config::Load(*scene.engine().services().resources, "RSP");
  const std::string lang = kit::LanguageSuffix(scene.engine());
  const auto say = [&cfg, &lang](const std::string& key) {
    return cfg.GetString("RSP." + key + lang);
  };

  // The cabinet in the world: a chrome trim round a red body, filling the camera's view.
  kit::FramedBoard(scene, "MachineCamera", kCabinetBack, "CabinetTrim",
                   Material{"trim", {0.70f, 0.72f, 0.78f, 1}, 0.6f, false}, "CabinetBody",
                   Material{"cabinet", {0.68f, 0.10f, 0.14f, 1}, 0.3f, false}, 5.8f, 10.5f);

  // On a taller screen the machine keeps to the middle (as the camera's view of the
  // cabinet does) and the top bar to the top.
  Object& canvas = kit::Anchored(
      kit::Panel(scene, "Canvas", nullptr, {0, 0, kCanvasWidth, kCanvasHeight}, kCabinetBack),
      Anchor::Fill);
  Object& managerObject =
      kit::Node(scene, "GameManager", &canvas, {0, 0, kCanvasWidth, kCanvasHeight});
  GameManager& game = managerObject.AddComponent<GameManager>();
  game.RSPSprites = rsp::HandNames();

  // Top bar: the way out, the title and the points.
  Button& leave = kit::ButtonNode(scene, "BackToMainButton", &canvas, {24, 18, 170, kTouch},
                                  kPrimary, say("leave"), 28);
  kit::Anchored(leave.object(), Anchor::Top);
  kit::Bind(leave, game, &GameManager::BackToMain);
  game.machineBackButton = &leave.object();
  kit::Anchored(
      kit::Label(scene, "RSPTitle", &canvas, {196, 24, 330, 70}, say("title"), 34, kCream).object(),
      Anchor::Top);
  kit::Anchored(
      kit::Label(scene, "CoinCaption", &canvas, {526, 16, 170, 36}, say("coins"), 24, kCream)
          .object(),
      Anchor::Top);
  game.CoinText = &kit::Label(scene, "CoinText", &canvas, {526, 50, 170, 50}, "0", 36, kGold);
  kit::Anchored(game.CoinText->object(), Anchor::Top);

  // The hearts of the day.
  for (int i = 0; i < 5; ++i) {
    Object& heart = kit::Node(scene, "Heart" + std::to_string(i + 1), &canvas,
                              {196.0f + 68.0f * static_cast<float>(i), 112, 56, 56});
    game.hpSprites.push_back(&heart.AddComponent<Image>(Color{1, 1, 1, 1}, rsp::kHeartName));
  }

  // The marquee: ten lamps round the display, each with its prize.
  kit::Panel(scene, "Marquee", &canvas, {56, 190, 608, 560}, kGlass);
  for (int i = 0; i < GameManager::kRouletteSlots; ++i) {
    const float angle = (-90.0f + 36.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
    const float x = kRingX + kRingRadius * std::cos(angle),
                y = kRingY + kRingRadius * std::sin(angle);
    const std::string n = std::to_string(i);
    kit::Panel(scene, "RoulletteBulb" + n, &canvas, {x - 38, y - 38, 76, 76}, kBulb);
    Object& light = kit::Node(scene, "Roullette" + n, &canvas, {x - 46, y - 46, 92, 92});
    light.AddComponent<Image>(Color{1, 1, 1, 1}, rsp::kLampName);
    light.SetActive(false);
    game.Roullettes.push_back(&light);
    kit::Label(scene, "RoulettePrize" + n, &canvas, {x - 38, y - 20, 76, 40},
               std::to_string(GameManager::rouletteCoins[static_cast<size_t>(i)]), 26, kPrizeInk);
  }
  kit::Panel(scene, "DisplayFrame", &canvas, {214, 322, 292, 292}, kChrome);
  kit::Panel(scene, "DisplayScreen", &canvas, {226, 334, 268, 268}, {0.10f, 0.16f, 0.30f, 1});

  // The insert slot.
  Object& slot =
      kit::Panel(scene, "CoinSlot", &canvas, {176, 1062, 368, 136}, {0.10f, 0.08f, 0.10f, 1});
  kit::Panel(scene, "CoinSlotSlit", &slot, {350, 1086, 20, 88}, {0.55f, 0.56f, 0.60f, 1});
  Button& insert = kit::ButtonNode(scene, "InsertBtn", &canvas, {196, 1076, 328, 108}, kAccent,
                                   say("insert"), 36);
  kit::Node(scene, "InsertHeart", &insert.object(), {214, 1102, 56, 56})
      .AddComponent<Image>(Color{1, 1, 1, 1}, rsp::kHeartName);
  kit::Bind(insert, game, &GameManager::Insert);
  game.InsertBtn = &insert.object();

  // The veil while a hand may be chosen; the display and the hand controls lie above it.
  Object& veil = kit::Anchored(kit::Panel(scene, "blackPannel", &canvas,
                                          {0, 0, kCanvasWidth, kCanvasHeight}, {0, 0, 0, 0.55f}),
                               Anchor::Fill);
  kit::Label(scene, "ChooseText", &veil, {60, 764, 600, 70}, say("choose"), 40, kCream);
  game.blackPannel = &veil;
  Object& hand = kit::Node(scene, "RSPSR", &canvas, {250, 358, 220, 220});
  game.RSPSR = &hand.AddComponent<Image>(Color{1, 1, 1, 1}, rsp::HandNames()[0]);
  game.LogText = &kit::Label(scene, "LogText", &canvas, {60, 764, 600, 70}, "", 48, kGold);

  // The hand controls, and their cover outside a choice.
  const auto handButton = [&](const std::string& name, int index, const std::string& label,
                              void (GameManager::*action)()) {
    const float x = 42.0f + 228.0f * static_cast<float>(index);
    Button& b = kit::ButtonNode(scene, name, &canvas, {x, 846, 180, 190}, kCream);
    kit::Node(scene, name + "Hand", &b.object(), {x + 24, 852, 132, 132})
        .AddComponent<Image>(Color{1, 1, 1, 1}, rsp::HandNames()[static_cast<size_t>(index)]);
    kit::Label(scene, name + "Text", &b.object(), {x, 988, 180, 40}, label, 28, kInk);
    kit::Bind(b, game, action);
  };
  handButton("RockButton", GameManager::kRock, say("rock"), &GameManager::OnClickRock);
  handButton("ScissorsButton", GameManager::kScissors, say("scissors"),
             &GameManager::OnClickScissors);
  handButton("PaperButton", GameManager::kPaper, say("paper"), &GameManager::OnClickPaper);
  Object& blind =
      kit::Panel(scene, "Blind", &canvas, {30, 836, 660, 210}, {0.05f, 0.03f, 0.08f, 0.82f});
  kit::Label(scene, "BlindText", &blind, {30, 906, 660, 70}, say("blind"), 32, kCream);
  game.Blind = &blind;

  // The final report: modal, over the whole machine.
  const kit::ResultCard report = kit::ResultCardNode(
      scene, "finalReportUI", canvas, "Report", say("reportTitle"), 36, say("reportCaption"),
      "coinChangeText", "BackToMainButton", say("reportBack"));
  game.coinChangeText = &report.value;
  kit::Bind(report.button, game, &GameManager::BackToMain);
  game.finalReportUI = &report.panel;
}

}  // namespace brim
