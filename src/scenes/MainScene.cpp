// The main scene "main2": the state object, the toast, the main menu and the panels
// around the machine. Which objects exist and how they refer to each other is code;
// every text, price and threshold comes from config/main2.toml.
#include <array>
#include <string>
#include <utility>

#include "draw/BallManager.h"
#include "draw/Catch.h"
#include "draw/FinalCheck.h"
#include "draw/FinalResult.h"
#include "draw/StartButton.h"
#include "numbers/RecommendNumbers.h"
#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/config/Config.h"
#include "platform/render/RenderComponents.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "services/Button_BallSkinProduct.h"
#include "services/MobileAdsManager.h"
#include "state/DataManager.h"
#include "state/LanguageLabel.h"
#include "state/LocalizeManager.h"

namespace brim {

namespace {

constexpr Color kBackground{0.86f, 0.90f, 0.96f, 1};  // behind the machine
constexpr Color kToast{0.08f, 0.08f, 0.10f, 0.85f};
constexpr Color kFault{0.86f, 0.16f, 0.12f, 0.96f};

// The menu's bands: the header over the machine, the sheet of buttons below it.
constexpr Rect kHeaderRect{0, 0, kCanvasWidth, 150};
constexpr Rect kSheetRect{0, 716, kCanvasWidth, kCanvasHeight - 716};
// The result card, over the draw screen from below its number bar to the bottom.
constexpr Rect kResultCard{24, 300, 672, 956};
// Camera positions, each looking along +z (see the cameras below); config/main2.toml
// [Layout] may move them.
constexpr Vec3 kCameraMain{-1.5f, -4.8f, -24.0f};
constexpr Vec3 kCameraPlay{-1.5f, -1.2f, -19.4f};
constexpr Vec3 kCameraIntro{-1.5f, -3.7f, -23.5f};

// The texts of both languages, from the settings' [texts] table: each key names the
// DataManager field it fills.
struct TextSetting {
  const char* key;
  std::string DataManager::*field;
};
const TextSetting kTexts[] = {
    {"introStartButtonTextKor", &DataManager::introStartButtonTextKor},
    {"introStartButtonTextEng", &DataManager::introStartButtonTextEng},
    {"recommendTextKor", &DataManager::recommendTextKor},
    {"recommendTextEng", &DataManager::recommendTextEng},
    {"ticketCheckTextKor", &DataManager::ticketCheckTextKor},
    {"ticketCheckTextEng", &DataManager::ticketCheckTextEng},
    {"ingResetButtonKor", &DataManager::ingResetButtonKor},
    {"ingResetButtonEng", &DataManager::ingResetButtonEng},
    {"ballSetUseKor", &DataManager::ballSetUseKor},
    {"ballSetUseEng", &DataManager::ballSetUseEng},
    {"ballSetNoUseKor", &DataManager::ballSetNoUseKor},
    {"ballSetNoUseEng", &DataManager::ballSetNoUseEng},
    {"recent5WeeksTextKor", &DataManager::recent5WeeksTextKor},
    {"recent5WeeksTextEng", &DataManager::recent5WeeksTextEng},
    {"recent10WeeksTextKor", &DataManager::recent10WeeksTextKor},
    {"recent10WeeksTextEng", &DataManager::recent10WeeksTextEng},
};
// Lists of texts: the menu buttons' labels (as many as there are buttons) and the words
// of the day (as many as the settings give).
struct TextListSetting {
  const char* key;
  std::vector<std::string> DataManager::*field;
};
const TextListSetting kTextLists[] = {
    {"wordsKor", &DataManager::wordsKor},
    {"wordsEng", &DataManager::wordsEng},
};

void ReadTexts(const Config& cfg, DataManager& dm) {
  const std::string t = "texts.";
  for (const TextSetting& text : kTexts) dm.*text.field = cfg.GetString(t + text.key);
  const auto kor = cfg.GetStrings(t + "commonButtonKor");
  const auto eng = cfg.GetStrings(t + "commonButtonEng");
  for (size_t i = 0; i < dm.commonButtonKor.size(); ++i) {
    if (i < kor.size()) dm.commonButtonKor[i] = kor[i];
    if (i < eng.size()) dm.commonButtonEng[i] = eng[i];
  }
  for (const TextListSetting& list : kTextLists) dm.*list.field = cfg.GetStrings(t + list.key);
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
  Text& message =
      kit::Label(scene, "DebugMessage", &box, {110, 1040, 500, 90}, "", 30, {1, 1, 1, 1});
  box.AddComponent<CanvasGroup>().blocksTouches = false;  // a toast never takes a touch
  box.SetActive(false);
  ads.debugMessageBox = &box;
  ads.debugMessage = &message;
}

// Main menu: the header (balance, sound, today's word) over the machine, the machine
// in view, and the menu buttons in a sheet below it.
Object& BuildMenu(Scene& scene, const Config& cfg, DataManager& dm, Object& canvas) {
  Object& menu = kit::Node(scene, "MainMenu", &canvas, {0, 0, kCanvasWidth, kCanvasHeight});
  kit::Panel(scene, "MenuHeader", &menu, kHeaderRect, kHeader);
  dm.pointText = &kit::Label(scene, "PointText", &menu, {24, 20, 520, 60}, "", 32, kOnDark);
  dm.pointText->align = TextAlign::Left;
  Text& words =
      kit::Label(scene, "TodaysWords", &menu, {24, 88, 672, 50}, "", 26, {0.85f, 0.89f, 0.97f, 1});
  words.object().AddComponent<todaysWordsGet>();
  kit::Panel(scene, "MenuSheet", &menu, kSheetRect, kSheet);

  Text* recommendLabel = nullptr;
  Button& recommendButton = kit::ButtonNode(scene, "RecommendButton", &menu, {24, 740, 330, 84},
                                            kAccent, "", 30, &recommendLabel);
  dm.recommendText = recommendLabel;
  RecommendNumbers& recommend = recommendButton.object().AddComponent<RecommendNumbers>();
  recommend.minChoiceRate = cfg.GetFloat("RecommendNumbers.minChoiceRate", 0.0f);
  recommend.min5weekCount = cfg.GetInt("RecommendNumbers.min5weekCount", 0);
  recommend.min10weekCount = cfg.GetInt("RecommendNumbers.min10weekCount", 0);
  recommend.upPoint = cfg.GetFloat("RecommendNumbers.upPoint", 0.0f);

  Text* ticketLabel = nullptr;
  Button& ticket = kit::ButtonNode(scene, "TicketCheckButton", &menu, {366, 740, 330, 84}, kAccent,
                                   "", 30, &ticketLabel);
  dm.ticketCheckButton = &ticket.object();
  // The ticket check is shown in Korean only; without it the picks take the whole row.
  FillWhenAlone& fill = recommendButton.object().AddComponent<FillWhenAlone>();
  fill.partner = &ticket.object();
  fill.paired = {24, 740, 330, 84};
  fill.alone = {24, 740, 672, 84};
  dm.ticketCheckText = ticketLabel;

  // The ten buttons of the menu, two columns of five.
  for (int i = 0; i < 10; ++i) {
    const float x = i % 2 == 0 ? 24.0f : 366.0f;
    const float y = 844.0f + static_cast<float>(i / 2) * 70.0f;
    Text* label = nullptr;
    kit::ButtonNode(scene, "CommonButton" + std::to_string(i + 1), &menu, {x, y, 330, 60}, kPrimary,
                    "", 26, &label);
    dm.commonButtonText[static_cast<size_t>(i)] = label;
  }
  // The kept tickets, below the ten, in the shop link's row.
  Text* myTicketsLabel = nullptr;
  Button& myTickets = kit::ButtonNode(scene, "MyTicketsMenuButton", &menu, {24, 1200, 330, 58},
                                      kAccent, "", 26, &myTicketsLabel);
  LanguageLabel::Attach(*myTicketsLabel, cfg, "texts.myTickets");
  myTickets.AddListener([&engine = scene.engine()] { OpenMyTickets(engine, "main2"); });
  // The menu's "Daily Reward" button pays the reward; its red badge asks for attention.
  if (Object* reward = menu.FindChild("CommonButton6")) {
    dm.dailyRewardButton = reward;
    const Rect at = reward->GetComponent<RectTransform>()->rect;
    dm.dailyRewardAlarm = &kit::Panel(scene, "DailyRewardAlarm", reward,
                                      {at.x + at.w - 30, at.y + 8, 22, 22}, {0.9f, 0.1f, 0.1f, 1});
    if (Button* button = reward->GetComponent<Button>())
      kit::Bind(*button, dm, &DataManager::TakeDailyReward);
  }

  return menu;
}

// The intro screen, a screen of its own over the menu and every panel: the title in a
// band at the top, the machine in view through the middle, and the blinking "touch to
// start" in a band at the bottom. The enter button is the whole screen, so a touch
// anywhere begins and nothing beneath takes it.
struct IntroScreen {
  Object& panel;
  Button& enter;  // the whole screen: a touch anywhere begins
  Text& start;    // the blinking "touch to start"
};
IntroScreen BuildIntroScreen(Scene& scene, const Config& cfg, DataManager& dm, Object& canvas) {
  Object& intro =
      kit::Panel(scene, "IntroPanel", &canvas, {0, 0, kCanvasWidth, kCanvasHeight}, {0, 0, 0, 0});
  kit::Panel(scene, "IntroTop", &intro, {0, 0, kCanvasWidth, 190}, kHeader);
  kit::Label(scene, "IntroTitle", &intro, {60, 40, 600, 110},
             cfg.GetString("Navigation.title", "Brimvale"), 72, kOnDark);
  kit::Panel(scene, "IntroBottom", &intro, {0, 700, kCanvasWidth, 580}, kHeader);
  Text& tagline = kit::Label(scene, "IntroTagline", &intro, {60, 760, 600, 100}, "", 30,
                             {0.85f, 0.89f, 0.97f, 1});
  LanguageLabel::Attach(tagline, cfg, "Navigation.tagline");
  Button& introEnter = kit::ButtonNode(scene, "IntroEnterButton", &intro,
                                       {0, 0, kCanvasWidth, kCanvasHeight}, {1, 1, 1, 0.0f});
  Text& introStart =
      kit::Label(scene, "IntroStartText", &introEnter.object(), {60, 1000, 600, 90}, "", 40, kBall);
  dm.introStartText = &introStart;
  return {intro, introEnter, introStart};
}

// About pages: one of the two is shown, by language, on a sheet over the whole screen.
Object& BuildAboutPages(Scene& scene, const Config& cfg, DataManager& dm, Object& canvas) {
  Object& about =
      kit::Panel(scene, "AboutPanel", &canvas, {0, 0, kCanvasWidth, kCanvasHeight}, kSheet);
  Object& aboutKor = kit::Node(scene, "AboutAppKor", &about, {40, 200, 640, 800});
  kit::Label(scene, "AboutAppKorText", &aboutKor, {40, 200, 640, 800},
             cfg.GetString("texts.aboutAppKor"), 28, kInk);
  Object& aboutEng = kit::Node(scene, "AboutAppEng", &about, {40, 200, 640, 800});
  kit::Label(scene, "AboutAppEngText", &aboutEng, {40, 200, 640, 800},
             cfg.GetString("texts.aboutAppEng"), 28, kInk);
  dm.aboutAppKor = &aboutKor;
  dm.aboutAppEng = &aboutEng;
  about.SetActive(false);

  return about;
}

}  // namespace

void BuildMainScene(Scene& scene) {
  const Config cfg = Config::Load(*scene.engine().services().resources, "main2");

  BuildAdsManager(scene, cfg);

  Object& dataObject = scene.CreateObject("DataManager");
  DataManager& dm = dataObject.AddComponent<DataManager>();
  dm.rewardPrice = cfg.GetInt("DataManager.rewardPrice", 100);
  dm.recommendPrice = cfg.GetInt("DataManager.recommendPrice", 50);
  dm.newPlayerBallMat = cfg.GetInt("DataManager.newPlayerBallSkin", 0);
  ReadTexts(cfg, dm);
  scene.CreateObject("LocalizeManager").AddComponent<LocalizeManager>();

  Object& canvas =
      kit::Panel(scene, "Canvas", nullptr, {0, 0, kCanvasWidth, kCanvasHeight}, kBackground);

  Object& menu = BuildMenu(scene, cfg, dm, canvas);

  // The main panel with the start button, shown outside a draw (after the intro).
  const Rect full{0, 0, kCanvasWidth, kCanvasHeight};
  Object& mainPanel = kit::Node(scene, "MainPanel", &canvas, full);
  mainPanel.SetActive(false);
  Text* startLabel = nullptr;
  // The start button stands on the machine's pedestal, below the drum and above the sheet.
  Button& startButton = kit::ButtonNode(scene, "StartButton", &mainPanel, {240, 578, 240, 124},
                                        kAccent, "", 36, &startLabel);

  // In-draw controls.
  const auto lang = [&cfg](const std::string& key) {
    return std::pair<std::string, std::string>{cfg.GetString("Draw." + key + "Kor"),
                                               cfg.GetString("Draw." + key + "Eng")};
  };
  // The draw screen: the drawn-number bar on top, the machine, the controls in a bar at
  // the bottom.
  Object& drawScreen = kit::Node(scene, "DrawScreen", &canvas, full);
  kit::Panel(scene, "DrawControlBar", &drawScreen, {0, 1140, kCanvasWidth, 140}, kHeader);
  Text* resetLabel = nullptr;
  Button& ingReset = kit::ButtonNode(scene, "IngResetButton", &drawScreen, {24, 1160, 160, 80},
                                     kAccent, "", 26, &resetLabel);
  dm.ingResetButtonText = resetLabel;
  Text* stopLabel = nullptr;
  Button& stop = kit::ButtonNode(scene, "StopButton", &drawScreen, {196, 1160, 160, 80}, kPrimary,
                                 "", 26, &stopLabel);
  Text* toMainLabel = nullptr;
  Button& toMain = kit::ButtonNode(scene, "ToMainButton", &drawScreen, {368, 1160, 160, 80},
                                   kPrimary, "", 26, &toMainLabel);
  Button& catchReset = kit::ButtonNode(scene, "CatchResetButton", &drawScreen, {540, 1160, 156, 80},
                                       kAccent, "", 26);
  catchReset.object().SetActive(false);
  Text* saveLabel = nullptr;
  Button& save = kit::ButtonNode(scene, "SaveNumbersButton", &drawScreen, {200, 1050, 320, 76},
                                 kPrimary, "", 28, &saveLabel);
  save.object().SetActive(false);
  // The fault indicator: a red warning card over the machine, with its sign and a line.
  Object& errorSprite = kit::Panel(scene, "ErrorSprite", &drawScreen, {90, 500, 540, 150}, kFault);
  errorSprite.AddComponent<ErrorSprite>();
  kit::Panel(scene, "ErrorSign", &errorSprite, {114, 525, 100, 100}, {1, 1, 1, 1});
  kit::Label(scene, "ErrorSignText", &errorSprite, {114, 525, 100, 100}, "!", 72, kFault);
  Text& faultLine =
      kit::Label(scene, "ErrorSpriteText", &errorSprite, {230, 515, 380, 120}, "", 30, kOnDark);
  faultLine.align = TextAlign::Left;
  LanguageLabel::Attach(faultLine, cfg, "Draw.fault");

  // The seven drawn-number slots, six main numbers and the bonus, as balls in a bar at
  // the top; each fills with its colour as its ball passes the exit.
  Object& slots = kit::Panel(scene, "FinalNumbers", &canvas, {0, 0, kCanvasWidth, 170}, kHeader);
  Text& slotsTitle = kit::Label(scene, "FinalNumbersTitle", &slots, {24, 10, 672, 40}, "", 24,
                                {0.85f, 0.89f, 0.97f, 1});
  LanguageLabel::Attach(slotsTitle, cfg, "Draw.slotsTitle");
  kit::Label(scene, "FinalNumbersPlus", &slots, {556, 60, 34, 86}, "+", 40, kOnDark);
  std::array<Text*, 7> slotTexts{};
  for (int i = 0; i < 7; ++i) {
    const float x = 22.0f + static_cast<float>(i) * 90.0f + (i == 6 ? 34.0f : 0.0f);
    const std::string n = std::to_string(i + 1);
    slotTexts[static_cast<size_t>(i)] =
        &kit::Ball(scene, "FinalBall" + n, &slots, {x, 64, 80, 80}, "FinalNumber" + n, 40);
  }

  // The result panel: modal, a dimmed full-screen root that takes every touch, with the
  // result card in the middle.
  Object& resultRoot =
      kit::Panel(scene, "FinalResultUI", &canvas, {0, 0, kCanvasWidth, kCanvasHeight}, kDim);
  // The card reaches down over the draw screen's controls: it holds the one save, the one
  // "draw again" and the one way home.
  Object& resultPanel = kit::Panel(scene, "FinalResultBox", &resultRoot, kResultCard, kBox);
  FinalResult& result = resultRoot.AddComponent<FinalResult>();
  const auto [numbersKor, numbersEng] = lang("numbersTitle");
  const auto [rateKor, rateEng] = lang("rateTitle");
  const auto [luckyKor, luckyEng] = lang("luckyTitle");
  const auto [saveKor, saveEng] = lang("save");
  result.finalResultNumbersTitleKor = numbersKor;
  result.finalResultNumbersTitleEng = numbersEng;
  result.finalResultNumbersRateTitleKor = rateKor;
  result.finalResultNumbersRateTitleEng = rateEng;
  result.finalResultLuckyNumberTitleKor = luckyKor;
  result.finalResultLuckyNumberTitleEng = luckyEng;
  result.saveTextKor = saveKor;
  result.saveTextEng = saveEng;
  result.finalResultNumbersTitleText =
      &kit::Label(scene, "FinalResultNumbersTitle", &resultPanel, {60, 332, 600, 50}, "", 36, kInk);
  for (int i = 0; i < 6; ++i) {
    const std::string n = std::to_string(i + 1);
    result.finalResultNumber[static_cast<size_t>(i)] = &kit::Ball(
        scene, "FinalResultBall" + n, &resultPanel,
        {51.0f + static_cast<float>(i) * 106.0f, 400, 88, 88}, "FinalResultNumber" + n, 40);
  }
  result.finalResultLuckyNumberTitleText =
      &kit::Label(scene, "FinalResultLuckyTitle", &resultPanel, {60, 512, 600, 44}, "", 28, kMuted);
  result.finalResultLuckyNumber = &kit::Ball(scene, "FinalResultLuckyBall", &resultPanel,
                                             {316, 562, 88, 88}, "FinalResultLuckyNumber", 40);
  result.finalResultNumbersRateTitleText =
      &kit::Label(scene, "FinalResultRateTitle", &resultPanel, {60, 680, 600, 44}, "", 28, kMuted);
  result.finalResultRate =
      &kit::Label(scene, "FinalResultRate", &resultPanel, {60, 724, 600, 64}, " ", 48, kAccent);
  Text& rateHint =
      kit::Label(scene, "FinalResultRateHint", &resultPanel, {70, 790, 580, 70}, "", 22, kMuted);
  LanguageLabel::Attach(rateHint, cfg, "Draw.rateHint");
  Text* resultSaveLabel = nullptr;
  Button& resultSave = kit::ButtonNode(scene, "ResultSaveButton", &resultPanel, {60, 884, 600, 88},
                                       kPrimary, "", 32, &resultSaveLabel);
  result.SaveText = resultSaveLabel;
  Text* retryLabel = nullptr;
  Button& retry = kit::ButtonNode(scene, "RetryButton", &resultPanel, {60, 988, 600, 88}, kAccent,
                                  "", 32, &retryLabel);
  resultRoot.SetActive(false);

  // The panels of the subsystems, each assembled in its own file.
  MainSceneParts parts{scene, cfg, canvas, menu, dm};
  BuildBallSettingPanel(parts);
  BuildSoundControls(parts);
  BuildSavedSetsPanel(parts);
  BuildWonNumbersPanel(parts);
  BuildSkinPanel(parts);
  BuildMiniGamePanel(parts);
  BuildAdsPanel(parts);
  BuildRecommendPanels(parts);        // after the skins: its shop message shows over them too
  BuildShareAndNotifications(parts);  // the share sheet shows over every panel
  BuildPrizeCard(parts);
  // A skin the balance can't pay brings up the same "not enough coins" message (card 0
  // confirms for the panel).
  if (Object* card = scene.FindIncludingInactive("BallSkinCard0"))
    if (auto* product = card->GetComponent<Button_BallSkinProduct>())
      product->shopMessage = scene.FindIncludingInactive("RecommendShopUI");

  // The intro screen, over the menu and every panel.
  const IntroScreen introScreen = BuildIntroScreen(scene, cfg, dm, canvas);
  Object& intro = introScreen.panel;
  Button& introEnter = introScreen.enter;
  Text& introStart = introScreen.start;

  // About pages, built after every other panel, so they are drawn over them and take
  // their touches.
  Object& about = BuildAboutPages(scene, cfg, dm, canvas);

  // The cameras: the main panel's, the running draw's (closer) and the intro's.
  auto camera = [&scene, &cfg](const std::string& name, Vec3 at) -> Object& {
    Object& o = scene.CreateObject(name);
    o.tag = "MainCamera";
    const std::string key = "Layout." + name + ".";
    o.transform().SetLocalPosition({cfg.GetFloat(key + "x", at.x), cfg.GetFloat(key + "y", at.y),
                                    cfg.GetFloat(key + "z", at.z)});
    o.AddComponent<Camera>();
    return o;
  };
  // Each looks straight ahead at the machine (x from -6.3 to 3.3, y from -3.3 to 3.5,
  // its stand down to -6.9) from below its middle, so that the machine sits in the
  // screen's free band: between the header and the sheet of the menu, between the
  // title and the label of the intro, and larger between the bars of a draw.
  Object& cameraMain = camera("CameraMain", kCameraMain);
  Object& cameraPlay = camera("CameraPlay", kCameraPlay);
  Object& cameraIntro = camera("CameraIntro", kCameraIntro);
  cameraPlay.SetActive(false);
  cameraIntro.SetActive(false);

  const MachineParts machine = BuildMachine(parts);
  BuildMachineStand(parts);
  for (size_t i = 0; i < 7; ++i) {
    machine.catcher->FinalNumber[i] = slotTexts[i];
    machine.finalCheck->FinalNumber[i] = slotTexts[i];
  }
  BuildDrawnBallRow(parts, machine);
  machine.finalCheck->SaveButton = &save.object();
  machine.finalCheck->FinalResultUI = &resultRoot;
  machine.finalCheck->FinalResultRateText = result.finalResultRate;
  for (size_t i = 0; i < 6; ++i)
    machine.finalCheck->finalResultNumber[i] = result.finalResultNumber[i];
  machine.finalCheck->finalResultLuckyNumber = result.finalResultLuckyNumber;
  machine.catcher->ballManager = machine.ballManager;
  machine.catcher->ResetButton = &catchReset.object();
  machine.catcher->StartButton = &startButton.object();
  machine.ballManager->ingUI = &drawScreen;

  // The draw controller behind the buttons.
  Object& controllerObject = scene.CreateObject("DrawController");
  StartButton& controller = controllerObject.AddComponent<StartButton>();
  controller.ballManager = machine.ballManager;
  controller.Catch = &machine.catcher->object();
  controller.ADbutton = scene.FindIncludingInactive("RewardAdButton");
  controller.BallSettingPannel = scene.FindIncludingInactive("BallSettingUI");
  controller.MainPannel = &mainPanel;
  controller.ingUI = &drawScreen;
  controller.finalUI = &slots;
  controller.CommonUI = &menu;
  controller.IntroUI = &intro;
  controller.finalResult = &resultRoot;
  controller.cameraMain = &cameraMain;
  controller.cameraPlay = &cameraPlay;
  controller.cameraIntro = &cameraIntro;
  Object& startEffect = scene.CreateTemplate("StartEffect");
  startEffect.tag = "Effect";
  // A burst of light over the drum's front, bright enough to read against the glass.
  startEffect.AddComponent<MeshRenderer>(MeshKind::Sphere, Vec3{5.0f, 5.0f, 5.0f},
                                         Material{"start", {1.0f, 0.85f, 0.3f, 0.55f}, 0.0f, true});
  Object& startCore = scene.CreateObject("StartEffectCore", &startEffect);
  startCore.AddComponent<MeshRenderer>(
      MeshKind::Sphere, Vec3{2.4f, 2.4f, 2.4f},
      Material{"startCore", {1.0f, 1.0f, 0.85f, 0.8f}, 0.0f, true});
  controller.startEffect = &startEffect;
  Object& effectPos = scene.CreateObject("StartEffectPosition");
  effectPos.transform().SetLocalPosition({-3.0f, 0.0f, -3.2f});
  controller.effectPos = &effectPos;
  controller.errorSprite = &errorSprite;
  controller.startText = startLabel;
  controller.tooFewNumbersKor = cfg.GetString("Draw.tooFewNumbersKor");
  controller.tooFewNumbersEng = cfg.GetString("Draw.tooFewNumbersEng");

  kit::Bind(startButton, controller, &StartButton::OnClickStart);
  kit::Bind(ingReset, controller, &StartButton::OnClickReset);
  kit::Bind(stop, controller, &StartButton::OnClickStop);
  kit::Bind(toMain, controller, &StartButton::OnClickToMain);
  kit::Bind(retry, controller, &StartButton::OnClickResetFinalUI);
  kit::Bind(catchReset, *machine.catcher, &Catch::OnClickReset);
  // The result panel's save button saves like the draw screen's.
  kit::Bind(resultSave, save, &Button::Click);
  const auto [stopKor, stopEng] = lang("stop");
  const auto [toMainKor, toMainEng] = lang("toMain");
  const auto [retryKor, retryEng] = lang("retry");
  LanguageLabel::Attach(*stopLabel, stopKor, stopEng);
  LanguageLabel::Attach(*toMainLabel, toMainKor, toMainEng);
  LanguageLabel::Attach(*retryLabel, retryKor, retryEng);
  LanguageLabel::Attach(*saveLabel, saveKor, saveEng);

  BuildNavigation(parts, {intro, introEnter, introStart, mainPanel, cameraMain, cameraIntro, about,
                          resultPanel});
  BuildStatisticsPanel(parts);  // after the shop link, whose row its menu button shares
  // The last row holds three: the statistics, the kept tickets and the shop link.
  const char* const lastRow[] = {"StatisticsButton", "MyTicketsMenuButton", "ShopButton"};
  for (size_t i = 0; i < 3; ++i) {
    Object* cell = menu.FindChild(lastRow[i]);
    if (!cell) continue;
    const Rect at{24.0f + 228.0f * static_cast<float>(i), 1200, 216, 58};
    cell->GetComponent<RectTransform>()->rect = at;
    if (Object* label = cell->FindChild(std::string(lastRow[i]) + "Text"))
      label->GetComponent<RectTransform>()->rect = at;
  }

  drawScreen.SetActive(false);
  slots.SetActive(false);
}

void RegisterScenes(Engine& engine) {
  // Index 0, the first scene of the build, is the main scene itself: going "home" from a
  // result reloads it (without the logo, which shows once per run).
  engine.RegisterScene("main2", BuildMainScene);
  engine.RegisterScene("QRscanner", BuildScannerScene);
  engine.RegisterScene("BlackJack", BuildBlackJackScene);
  engine.RegisterScene("RSP", BuildRSPScene);
  engine.RegisterScene("MyTickets", BuildMyTicketsScene);
}

}  // namespace brim
