// The ticket scanner scene "QRscanner": the camera view with its flash overlay, the
// round line, the grid of five games (A to E) with each game's rank, the two stamp
// templates and the way back to "main2". Texts come from config/QRscanner.toml.
#include <array>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/audio/AudioSource.h"
#include "platform/config/Config.h"
#include "platform/device/Device.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "services/Navigation.h"
#include "state/LocalizeManager.h"
#include "state/LottoRecord.h"
#include "ticket/BarCodeReader.h"

namespace brim {

namespace {

constexpr Rect kView{40, 120, 640, 480};  // the camera picture
constexpr float kGridTop = 800, kRowHeight = 58;
constexpr float kCellLeft = 104, kCellStep = 78, kCellSize = 58;
constexpr float kStampSize = 54;

Object& StampTemplate(Scene& scene, const std::string& name, Color color, float ring) {
  Object& t = scene.CreateTemplate(name);
  t.tag = "stamp";
  t.AddComponent<RectTransform>(Rect{0, 0, kStampSize, kStampSize});
  t.AddComponent<Image>(color).ringWidth = ring;
  return t;
}

}  // namespace

void BuildScannerScene(Scene& scene) {
  const Services& services = scene.engine().services();
  const Config cfg = Config::Load(*services.resources, "QRscanner");
  const bool kor =
      services.device && IsKorean(LocalizeManager::CodeFor(services.device->Language()));
  const std::string lang = kor ? "Kor" : "Eng";
  auto text = [&](const std::string& key) { return cfg.GetString("Scanner." + key + lang); };

  // The past draws, for a visit that did not come through the main scene (a copy
  // brought by a later load destroys itself).
  scene.CreateObject("LottoRecord").AddComponent<LottoRecord>();

  Object& canvas = kit::Anchored(
      kit::Panel(scene, "Canvas", nullptr, {0, 0, kCanvasWidth, kCanvasHeight}, kSheet),
      Anchor::Stretch);
  kit::Label(scene, "ScannerTitleText", &canvas, {40, 30, 640, 70}, text("title"), 40, kPrimary);

  // The camera view: hidden until the start sequence knows there is a camera.
  Object& view = kit::Node(scene, "webCamRenderer", &canvas, kView);
  RawImage& raw = view.AddComponent<RawImage>();
  raw.color = {0.10f, 0.11f, 0.14f, 1};
  view.SetActive(false);
  kit::Label(scene, "ScannerHintText", &canvas, {40, 610, 640, 44}, text("hint"), 24, kMuted);

  BarCodeReader& reader = scene.CreateObject("BarCodeReader").AddComponent<BarCodeReader>();
  reader.object().AddComponent<AudioSource>();
  reader.webCamRenderer = Ref<RawImage>(&raw);
  reader.scanClip = cfg.GetString("Scanner.scanClip", "scan");
  reader.roundText =
      Ref<Text>(&kit::Label(scene, "roundText", &canvas, {40, 660, 640, 84}, "", 30, kInk));
  reader.compareRoundText = Ref<Text>(
      &kit::Label(scene, "compareRoundText", &canvas, {40, 744, 640, 48}, "", 24, kAccent));

  const std::vector<std::string> ranks = cfg.GetStrings("Scanner.rank" + lang);
  for (size_t i = 0; i < reader.rankNames.size(); ++i)
    reader.rankNames[i] = i < ranks.size()
                              ? ranks[i]
                              : RankName(i < 5 ? static_cast<TicketRank>(i + 1) : TicketRank::None);
  reader.waitingLine = text("waiting");
  reader.unknownLine = text("unknown");

  std::array<std::array<Ref<Text>, 6>*, 5> rows = {&reader.numberSetAtext, &reader.numberSetBtext,
                                                   &reader.numberSetCtext, &reader.numberSetDtext,
                                                   &reader.numberSetEtext};
  for (size_t g = 0; g < 5; ++g) {
    const std::string letter(1, static_cast<char>('A' + g));
    const float y = kGridTop + kRowHeight * static_cast<float>(g);
    Object& row =
        kit::Panel(scene, "numberSet" + letter, &canvas, {30, y, 660, kRowHeight - 6}, kBox);
    kit::Label(scene, "numberSet" + letter + "Letter", &row, {40, y, 50, kRowHeight - 6}, letter,
               30, kPrimary);
    for (size_t i = 0; i < 6; ++i) {
      const float x = kCellLeft + kCellStep * static_cast<float>(i);
      (*rows[g])[i] = Ref<Text>(&kit::Label(
          scene, "numberSet" + letter + "text" + std::to_string(i + 1), &row,
          {x, y + (kRowHeight - 6 - kCellSize) * 0.5f, kCellSize, kCellSize}, "", 28, kInk));
    }
    reader.rankText[g] = Ref<Text>(&kit::Label(scene, "rankText" + letter, &row,
                                               {kCellLeft + kCellStep * 6, y, 130, kRowHeight - 6},
                                               "", 24, kAccent));
  }

  // A filled red mark for a main number, a blue ring for the bonus.
  reader.stamp = Ref<Object>(&StampTemplate(scene, "stamp", {0.86f, 0.12f, 0.14f, 0.5f}, 0.0f));
  reader.stampBonus =
      Ref<Object>(&StampTemplate(scene, "stampBonus", {0.12f, 0.36f, 0.86f, 0.95f}, 5.0f));

  Text* backLabel = nullptr;
  Button& back = kit::ButtonNode(scene, "BackToMainButton", &canvas, {80, 1130, 270, 90}, kPrimary,
                                 "", 30, &backLabel);
  kit::Anchored(back.object(), Anchor::Bottom);
  // The kept tickets, with the one just read among them.
  Text* ticketsLabel = nullptr;
  Button& tickets = kit::ButtonNode(scene, "MyTicketsButton", &canvas, {370, 1130, 270, 90},
                                    kAccent, "", 30, &ticketsLabel);
  ticketsLabel->SetText(text("myTickets"));
  tickets.AddListener([&engine = scene.engine()] { OpenMyTickets(engine, "QRscanner"); });
  kit::Anchored(tickets.object(), Anchor::Bottom);
  backLabel->SetText(text("back"));
  Button_BackToMain& toMain = back.object().AddComponent<Button_BackToMain>();
  kit::Bind(back, toMain, &Button_BackToMain::OnClickBackToMain);

  // The flash over everything; it lets every touch through.
  Object& flash =
      kit::Anchored(kit::Node(scene, "flashCanvas", &canvas, {0, 0, kCanvasWidth, kCanvasHeight}),
                    Anchor::Stretch);
  CanvasGroup& group = flash.AddComponent<CanvasGroup>();
  group.alpha = 0.0f;
  group.blocksTouches = false;
  kit::Anchored(
      kit::Panel(scene, "flashImage", &flash, {0, 0, kCanvasWidth, kCanvasHeight}, {1, 1, 1, 0.9f}),
      Anchor::Stretch);
  reader.flashCanvas = Ref<CanvasGroup>(&group);
}

}  // namespace brim
