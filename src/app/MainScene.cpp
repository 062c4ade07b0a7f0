// The main scene "main2": the state object, the toast, the main menu and the panels
// around the machine. Which objects exist and how they refer to each other is code;
// every text, price and threshold comes from config/main2.toml.
#include <string>

#include "app/SceneKit.h"
#include "app/Scenes.h"
#include "numbers/RecommendNumbers.h"
#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/config/Config.h"
#include "services/MobileAdsManager.h"
#include "state/DataManager.h"
#include "state/LocalizeManager.h"

namespace brim {

namespace {

constexpr Color kBackground{0.97f, 0.95f, 0.90f, 1};
constexpr Color kPrimary{0.16f, 0.35f, 0.62f, 1};
constexpr Color kAccent{0.90f, 0.45f, 0.20f, 1};
constexpr Color kInk{0.12f, 0.12f, 0.18f, 1};
constexpr Color kToast{0.08f, 0.08f, 0.10f, 0.85f};

void ReadTexts(const Config& cfg, DataManager& dm) {
  const std::string t = "texts.";
  dm.introStartButtonTextKor = cfg.GetString(t + "introStartButtonTextKor");
  dm.introStartButtonTextEng = cfg.GetString(t + "introStartButtonTextEng");
  dm.recommendTextKor = cfg.GetString(t + "recommendTextKor");
  dm.recommendTextEng = cfg.GetString(t + "recommendTextEng");
  dm.ticketCheckTextKor = cfg.GetString(t + "ticketCheckTextKor");
  dm.ticketCheckTextEng = cfg.GetString(t + "ticketCheckTextEng");
  const auto kor = cfg.GetStrings(t + "commonButtonKor");
  const auto eng = cfg.GetStrings(t + "commonButtonEng");
  for (size_t i = 0; i < dm.commonButtonKor.size(); ++i) {
    if (i < kor.size()) dm.commonButtonKor[i] = kor[i];
    if (i < eng.size()) dm.commonButtonEng[i] = eng[i];
  }
  dm.ingResetButtonKor = cfg.GetString(t + "ingResetButtonKor");
  dm.ingResetButtonEng = cfg.GetString(t + "ingResetButtonEng");
  dm.ballSetUseKor = cfg.GetString(t + "ballSetUseKor");
  dm.ballSetUseEng = cfg.GetString(t + "ballSetUseEng");
  dm.ballSetNoUseKor = cfg.GetString(t + "ballSetNoUseKor");
  dm.ballSetNoUseEng = cfg.GetString(t + "ballSetNoUseEng");
  dm.recent5WeeksTextKor = cfg.GetString(t + "recent5WeeksTextKor");
  dm.recent5WeeksTextEng = cfg.GetString(t + "recent5WeeksTextEng");
  dm.recent10WeeksTextKor = cfg.GetString(t + "recent10WeeksTextKor");
  dm.recent10WeeksTextEng = cfg.GetString(t + "recent10WeeksTextEng");
  dm.wordsKor = cfg.GetStrings(t + "wordsKor");
  dm.wordsEng = cfg.GetStrings(t + "wordsEng");
}

// The toast box and the ad manager: one object tree that survives scene loads.
void BuildAdsManager(Scene& scene, const Config& cfg) {
  Object& root = scene.CreateObject("MobileAdsManager");
  MobileAdsManager& ads = root.AddComponent<MobileAdsManager>();
  ads.appID = cfg.GetString("MobileAdsManager.appID");
  ads.adID1 = cfg.GetString("MobileAdsManager.adID1");
  ads.adID2 = cfg.GetString("MobileAdsManager.adID2");
  ads.adID2_2 = cfg.GetString("MobileAdsManager.adID2_2");
  Object& box = kit::Panel(scene, "DebugMessageBox", &root, {110, 1040, 500, 90}, kToast);
  Text& message = kit::Label(scene, "DebugMessage", &box, {110, 1040, 500, 90}, "", 30, {1, 1, 1, 1});
  box.SetActive(false);
  ads.debugMessageBox = &box;
  ads.debugMessage = &message;
}

}  // namespace

void BuildMainScene(Scene& scene) {
  const Config cfg = Config::Load(*scene.engine().services().resources, "main2");

  BuildAdsManager(scene, cfg);

  Object& dataObject = scene.CreateObject("DataManager");
  DataManager& dm = dataObject.AddComponent<DataManager>();
  dm.rewardPrice = cfg.GetInt("DataManager.rewardPrice", 100);
  dm.recommendPrice = cfg.GetInt("DataManager.recommendPrice", 50);
  ReadTexts(cfg, dm);
  scene.CreateObject("LocalizeManager").AddComponent<LocalizeManager>();

  Object& canvas = kit::Panel(scene, "Canvas", nullptr, {0, 0, kCanvasWidth, kCanvasHeight}, kBackground);

  // Intro screen.
  Object& intro = kit::Node(scene, "IntroPanel", &canvas, {0, 0, kCanvasWidth, kCanvasHeight});
  dm.introStartText = &kit::Label(scene, "IntroStartText", &intro, {60, 980, 600, 80}, "", 40, kInk);
  intro.SetActive(false);

  // Main menu.
  Object& menu = kit::Node(scene, "MainMenu", &canvas, {0, 0, kCanvasWidth, kCanvasHeight});
  dm.pointText = &kit::Label(scene, "PointText", &menu, {24, 24, 440, 56}, "", 32, kInk);
  kit::Label(scene, "TodaysWords", &menu, {24, 90, 672, 60}, "", 28, kInk)
      .object()
      .AddComponent<todaysWordsGet>();

  Button& reward = kit::ButtonNode(scene, "DailyRewardButton", &menu, {480, 20, 216, 64}, kAccent);
  dm.dailyRewardButton = &reward.object();
  dm.dailyRewardAlarm = &kit::Panel(scene, "DailyRewardAlarm", &reward.object(), {676, 14, 24, 24},
                                    {0.9f, 0.1f, 0.1f, 1});
  reward.AddListener([data = Ref<DataManager>(&dm)] {
    if (data) data->TakeDailyReward();
  });

  Text* recommendLabel = nullptr;
  Button& recommendButton = kit::ButtonNode(scene, "RecommendButton", &menu, {24, 1000, 330, 90},
                                            kPrimary, "", 30, &recommendLabel);
  dm.recommendText = recommendLabel;
  RecommendNumbers& recommend = recommendButton.object().AddComponent<RecommendNumbers>();
  recommend.minChoiceRate = cfg.GetFloat("RecommendNumbers.minChoiceRate", 0.0f);
  recommend.min5weekCount = cfg.GetInt("RecommendNumbers.min5weekCount", 0);
  recommend.min10weekCount = cfg.GetInt("RecommendNumbers.min10weekCount", 0);
  recommend.upPoint = cfg.GetFloat("RecommendNumbers.upPoint", 0.0f);

  Text* ticketLabel = nullptr;
  Button& ticket = kit::ButtonNode(scene, "TicketCheckButton", &menu, {366, 1000, 330, 90}, kPrimary,
                                   "", 30, &ticketLabel);
  dm.ticketCheckButton = &ticket.object();
  dm.ticketCheckText = ticketLabel;

  // The ten buttons of the menu, two columns.
  for (int i = 0; i < 10; ++i) {
    const float x = i % 2 == 0 ? 24.0f : 366.0f;
    const float y = 560.0f + static_cast<float>(i / 2) * 84.0f;
    Text* label = nullptr;
    kit::ButtonNode(scene, "CommonButton" + std::to_string(i + 1), &menu, {x, y, 330, 72}, kPrimary,
                    "", 28, &label);
    dm.commonButtonText[static_cast<size_t>(i)] = label;
  }

  // About pages: one of the two is shown, by language.
  Object& about = kit::Node(scene, "AboutPanel", &canvas, {0, 0, kCanvasWidth, kCanvasHeight});
  Object& aboutKor = kit::Node(scene, "AboutAppKor", &about, {40, 200, 640, 800});
  kit::Label(scene, "AboutAppKorText", &aboutKor, {40, 200, 640, 800},
             cfg.GetString("texts.aboutAppKor"), 28, kInk);
  Object& aboutEng = kit::Node(scene, "AboutAppEng", &about, {40, 200, 640, 800});
  kit::Label(scene, "AboutAppEngText", &aboutEng, {40, 200, 640, 800},
             cfg.GetString("texts.aboutAppEng"), 28, kInk);
  dm.aboutAppKor = &aboutKor;
  dm.aboutAppEng = &aboutEng;
  about.SetActive(false);

  // In-draw controls.
  Object& drawScreen = kit::Node(scene, "DrawScreen", &canvas, {0, 0, kCanvasWidth, kCanvasHeight});
  Text* resetLabel = nullptr;
  kit::ButtonNode(scene, "IngResetButton", &drawScreen, {24, 1160, 216, 80}, kAccent, "", 28, &resetLabel);
  dm.ingResetButtonText = resetLabel;
  // The seven drawn-number slots (six main numbers and the bonus) and the save button.
  Object& slots = kit::Panel(scene, "FinalNumbers", &drawScreen, {20, 150, 680, 110}, {1, 1, 1, 0.85f});
  for (int i = 0; i < 7; ++i) {
    const float x = 30.0f + static_cast<float>(i) * 95.0f + (i == 6 ? 10.0f : 0.0f);
    kit::Label(scene, "FinalNumber" + std::to_string(i + 1), &slots, {x, 165, 80, 80}, "", 40, kInk);
  }
  kit::ButtonNode(scene, "SaveNumbersButton", &drawScreen, {480, 1160, 216, 80}, kPrimary,
                  "SAVE", 28)
      .object()
      .SetActive(false);
  drawScreen.SetActive(false);

  // The panels of the subsystems, each assembled in its own file.
  MainSceneParts parts{scene, cfg, canvas, menu, dm};
  BuildBallSettingPanel(parts);
  BuildRecommendPanels(parts);
  BuildSoundControls(parts);
  BuildSavedSetsPanel(parts);
  BuildWonNumbersPanel(parts);
}

void RegisterScenes(Engine& engine) { engine.RegisterScene("main2", BuildMainScene); }

}  // namespace brim
