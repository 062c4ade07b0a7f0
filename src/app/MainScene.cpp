// The main scene "main2": the state object, the toast, the main menu and the panels
// around the machine. Which objects exist and how they refer to each other is code;
// every text, price and threshold comes from config/main2.toml.
#include <array>
#include <string>
#include <utility>

#include "app/SceneKit.h"
#include "draw/BallManager.h"
#include "draw/Catch.h"
#include "draw/FinalCheck.h"
#include "draw/FinalResult.h"
#include "draw/StartButton.h"
#include "platform/render/RenderComponents.h"
#include "app/Scenes.h"
#include "numbers/RecommendNumbers.h"
#include "services/Button_BallSkinProduct.h"
#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/config/Config.h"
#include "services/MobileAdsManager.h"
#include "state/DataManager.h"
#include "state/LanguageLabel.h"
#include "state/LocalizeManager.h"

namespace brim {

namespace {

constexpr Color kBackground{0.97f, 0.95f, 0.90f, 1};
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
  // Each list is guarded on its own, so a short or absent one leaves the remaining entries as they
  // were instead of reading past its end. The Korean array's size sets the number of rounds for
  // both languages.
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
  // The box hangs under the manager's own object, not the canvas, so the two pointers stored in
  // the manager below refer to objects of its own tree.
  Object& box = kit::Panel(scene, "DebugMessageBox", &root, {110, 1040, 500, 90}, kToast);
  Text& message = kit::Label(scene, "DebugMessage", &box, {110, 1040, 500, 90}, "", 30, {1, 1, 1, 1});
  box.AddComponent<CanvasGroup>().blocksTouches = false;  // a toast never takes a touch
  box.SetActive(false);
  ads.debugMessageBox = &box;
  ads.debugMessage = &message;
}

}  // namespace

// Builds the scene in order of dependence: the shared state first, then the canvas and its panels,
// then the cameras and the machine, and last the controller and the bindings that need all of
// them. Components refer to each other by plain pointers set here, so an object has to be created
// before the line that hands it out. Among the canvas's children the order also decides what
// covers what: a later panel lies over an earlier one.
void BuildMainScene(Scene& scene) {
  const Config cfg = Config::Load(*scene.engine().services().resources, "main2");

  BuildAdsManager(scene, cfg);

  Object& dataObject = scene.CreateObject("DataManager");
  // Made before any label because the code below stores the labels it creates in dm, and the panel
  // builders receive dm through parts.
  DataManager& dm = dataObject.AddComponent<DataManager>();
  dm.rewardPrice = cfg.GetInt("DataManager.rewardPrice", 100);
  dm.recommendPrice = cfg.GetInt("DataManager.recommendPrice", 50);
  ReadTexts(cfg, dm);
  scene.CreateObject("LocalizeManager").AddComponent<LocalizeManager>();

  Object& canvas = kit::Panel(scene, "Canvas", nullptr, {0, 0, kCanvasWidth, kCanvasHeight}, kBackground);

  // Main menu.
  Object& menu = kit::Node(scene, "MainMenu", &canvas, {0, 0, kCanvasWidth, kCanvasHeight});
  dm.pointText = &kit::Label(scene, "PointText", &menu, {24, 24, 440, 56}, "", 32, kInk);
  // The label is not stored in dm. The component added to its object is the one thing here that
  // can fill its empty text.
  kit::Label(scene, "TodaysWords", &menu, {24, 90, 672, 60}, "", 28, kInk)
      .object()
      .AddComponent<todaysWordsGet>();

  Text* recommendLabel = nullptr;
  // ButtonNode hands back the button's label through its last argument, which is why the pointer
  // is declared first and copied into dm only after the call. The other buttons follow the same
  // pattern.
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
    // Even i goes to the left column and odd i to the right, and the integer division i / 2 gives
    // the row. For i = 5 that is x 366 and y 560 + 2 * 84 = 728. Rows are 72 high with a gap of
    // 12, and the last ends at 896 + 72 = 968, above the two buttons at 1000.
    const float x = i % 2 == 0 ? 24.0f : 366.0f;
    const float y = 560.0f + static_cast<float>(i / 2) * 84.0f;
    Text* label = nullptr;
    kit::ButtonNode(scene, "CommonButton" + std::to_string(i + 1), &menu, {x, y, 330, 72}, kPrimary,
                    "", 28, &label);
    // The array counts from 0 and the names from 1, so commonButtonText[5] belongs to
    // "CommonButton6".
    dm.commonButtonText[static_cast<size_t>(i)] = label;
  }
  // The menu's "Daily Reward" button pays the reward; its red badge asks for attention.
  if (Object* reward = menu.FindChild("CommonButton6")) {
    dm.dailyRewardButton = reward;
    // Children are placed in canvas coordinates, not relative to their parent, so the badge starts
    // from the button's own rect. With the button at 366, 728 and 330 wide, the badge lies at 366
    // + 330 - 26 = 670, 732, and its right edge at 692 is 4 inside the button's.
    const Rect at = reward->GetComponent<RectTransform>()->rect;
    dm.dailyRewardAlarm = &kit::Panel(scene, "DailyRewardAlarm", reward, {at.x + at.w - 26, at.y + 4, 22, 22},
                                      {0.9f, 0.1f, 0.1f, 1});
    if (Button* button = reward->GetComponent<Button>())
      kit::Bind(*button, dm, &DataManager::TakeDailyReward);
  }

  // The main panel with the start button, shown outside a draw (after the intro).
  const Rect full{0, 0, kCanvasWidth, kCanvasHeight};
  Object& mainPanel = kit::Node(scene, "MainPanel", &canvas, full);
  mainPanel.SetActive(false);
  Text* startLabel = nullptr;
  Button& startButton = kit::ButtonNode(scene, "StartButton", &mainPanel, {250, 400, 220, 150}, kAccent,
                                        "", 34, &startLabel);

  // In-draw controls.
  const auto lang = [&cfg](const std::string& key) {
    return std::pair<std::string, std::string>{cfg.GetString("Draw." + key + "Kor"),
                                               cfg.GetString("Draw." + key + "Eng")};
  };
  Object& drawScreen = kit::Node(scene, "DrawScreen", &canvas, full);
  Text* resetLabel = nullptr;
  Button& ingReset = kit::ButtonNode(scene, "IngResetButton", &drawScreen, {24, 1160, 160, 80}, kAccent, "",
                                     26, &resetLabel);
  dm.ingResetButtonText = resetLabel;
  Text* stopLabel = nullptr;
  Button& stop = kit::ButtonNode(scene, "StopButton", &drawScreen, {196, 1160, 160, 80}, kPrimary, "", 26,
                                 &stopLabel);
  Text* toMainLabel = nullptr;
  Button& toMain = kit::ButtonNode(scene, "ToMainButton", &drawScreen, {368, 1160, 160, 80}, kPrimary, "",
                                   26, &toMainLabel);
  // No label pointer is asked for, as nothing below sets this button's text. It starts hidden and
  // is handed to the catcher as its ResetButton further down.
  Button& catchReset = kit::ButtonNode(scene, "CatchResetButton", &drawScreen, {540, 1160, 156, 80},
                                       kAccent, "", 26);
  catchReset.object().SetActive(false);
  Text* saveLabel = nullptr;
  Button& save = kit::ButtonNode(scene, "SaveNumbersButton", &drawScreen, {250, 1060, 220, 80}, kPrimary,
                                 "", 28, &saveLabel);
  save.object().SetActive(false);
  Object& errorSprite = kit::Panel(scene, "ErrorSprite", &drawScreen, {300, 300, 120, 120},
                                   {0.9f, 0.15f, 0.1f, 0.9f});
  errorSprite.AddComponent<ErrorSprite>();

  // The seven drawn-number slots: six main numbers and the bonus.
  Object& slots = kit::Panel(scene, "FinalNumbers", &canvas, {20, 150, 680, 110}, {1, 1, 1, 0.85f});
  std::array<Text*, 7> slotTexts{};
  for (int i = 0; i < 7; ++i) {
    // Slots are 80 wide at steps of 95, leaving gaps of 15. The bonus is pushed 10 further to set
    // it apart: for i = 6, x is 30 + 570 + 10 = 610, and the slot ends at 690, inside the panel's
    // edge at 700.
    const float x = 30.0f + static_cast<float>(i) * 95.0f + (i == 6 ? 10.0f : 0.0f);
    slotTexts[static_cast<size_t>(i)] =
        &kit::Label(scene, "FinalNumber" + std::to_string(i + 1), &slots, {x, 165, 80, 80}, " ", 40, kInk);
  }

  // The result panel: modal, a dimmed full-screen root that takes every touch, with the
  // result card in the middle.
  Object& resultRoot = kit::Panel(scene, "FinalResultUI", &canvas, {0, 0, kCanvasWidth, kCanvasHeight}, kDim);
  Object& resultPanel = kit::Panel(scene, "FinalResultBox", &resultRoot, {40, 300, 640, 700}, {1, 1, 1, 0.97f});
  // The component sits on the dimmed root, the same object that is hidden below and given to the
  // final check and the controller, so card and dimming come and go together.
  FinalResult& result = resultRoot.AddComponent<FinalResult>();
  const auto [numbersKor, numbersEng] = lang("numbersTitle");
  const auto [rateKor, rateEng] = lang("rateTitle");
  const auto [luckyKor, luckyEng] = lang("luckyTitle");
  // This pair serves twice: for the result card here and for the draw screen's save label near the
  // end.
  const auto [saveKor, saveEng] = lang("save");
  result.finalResultNumbersTitleKor = numbersKor;
  result.finalResultNumbersTitleEng = numbersEng;
  result.finalResultNumbersRateTitleKor = rateKor;
  result.finalResultNumbersRateTitleEng = rateEng;
  result.finalResultLuckyNumberTitleKor = luckyKor;
  result.finalResultLuckyNumberTitleEng = luckyEng;
  result.saveTextKor = saveKor;
  result.saveTextEng = saveEng;
  result.finalResultNumbersTitleText = &kit::Label(scene, "FinalResultNumbersTitle", &resultPanel,
                                                   {60, 330, 600, 50}, "", 32, kInk);
  // The x of number i is 70 + 98 * i, so the sixth starts at 560 and ends at 646, inside the
  // card's right edge at 680.
  for (int i = 0; i < 6; ++i)
    result.finalResultNumber[static_cast<size_t>(i)] =
        &kit::Label(scene, "FinalResultNumber" + std::to_string(i + 1), &resultPanel,
                    {70.0f + static_cast<float>(i) * 98.0f, 400, 86, 86}, " ", 40, kInk);
  result.finalResultNumbersRateTitleText = &kit::Label(scene, "FinalResultRateTitle", &resultPanel,
                                                       {60, 520, 600, 44}, "", 28, kInk);
  result.finalResultRate = &kit::Label(scene, "FinalResultRate", &resultPanel, {60, 570, 600, 56}, " ", 40,
                                       kAccent);
  result.finalResultLuckyNumberTitleText = &kit::Label(scene, "FinalResultLuckyTitle", &resultPanel,
                                                       {60, 650, 600, 44}, "", 28, kInk);
  result.finalResultLuckyNumber = &kit::Label(scene, "FinalResultLuckyNumber", &resultPanel,
                                              {310, 700, 100, 86}, " ", 44, kAccent);
  Text* resultSaveLabel = nullptr;
  Button& resultSave = kit::ButtonNode(scene, "ResultSaveButton", &resultPanel, {80, 820, 260, 80},
                                       kPrimary, "", 28, &resultSaveLabel);
  // Both languages of this label are in result already, so unlike the retry label it gets no
  // LanguageLabel below.
  result.SaveText = resultSaveLabel;
  Text* retryLabel = nullptr;
  Button& retry = kit::ButtonNode(scene, "RetryButton", &resultPanel, {380, 820, 260, 80}, kAccent, "", 28,
                                  &retryLabel);
  resultRoot.SetActive(false);

  // The panels of the subsystems, each assembled in its own file.
  MainSceneParts parts{scene, cfg, canvas, menu, dm};
  BuildBallSettingPanel(parts);
  BuildSoundControls(parts);
  BuildSavedSetsPanel(parts);
  BuildWonNumbersPanel(parts);
  BuildSkinPanel(parts);
  BuildMiniGamePanel(parts);
  BuildRecommendPanels(parts);  // after the skins: its shop message shows over them too
  // A skin the balance can't pay brings up the same "not enough coins" message (card 0
  // confirms for the panel).
  if (Object* card = scene.FindIncludingInactive("BallSkinCard0"))
    if (auto* product = card->GetComponent<Button_BallSkinProduct>())
      product->shopMessage = scene.FindIncludingInactive("RecommendShopUI");

  // The intro screen: the title and a blinking "touch to start" over the enter button,
  // on a sheet over the menu and every panel, so it takes every touch until it is gone.
  Object& intro = kit::Panel(scene, "IntroPanel", &canvas, {0, 0, kCanvasWidth, kCanvasHeight},
                             {kSheet.r, kSheet.g, kSheet.b, 0.94f});
  kit::Label(scene, "IntroTitle", &intro, {60, 200, 600, 120}, cfg.GetString("Navigation.title", "Brimvale"), 64,
             kPrimary);
  // The enter button is the whole screen: a touch anywhere begins.
  Button& introEnter = kit::ButtonNode(scene, "IntroEnterButton", &intro, {0, 0, kCanvasWidth, kCanvasHeight},
                                       {1, 1, 1, 0.0f});
  Text& introStart = kit::Label(scene, "IntroStartText", &introEnter.object(), {60, 970, 600, 80}, "", 40, kInk);
  dm.introStartText = &introStart;

  // About pages: one of the two is shown, by language, on a sheet over the whole screen
  // (built after every other panel, so it is drawn over them and takes their touches).
  Object& about = kit::Panel(scene, "AboutPanel", &canvas, {0, 0, kCanvasWidth, kCanvasHeight}, kSheet);
  // The two pages share one rect, so with both active their texts would lie on top of each other.
  // dm gets a pointer to each to choose between them.
  Object& aboutKor = kit::Node(scene, "AboutAppKor", &about, {40, 200, 640, 800});
  kit::Label(scene, "AboutAppKorText", &aboutKor, {40, 200, 640, 800},
             cfg.GetString("texts.aboutAppKor"), 28, kInk);
  Object& aboutEng = kit::Node(scene, "AboutAppEng", &about, {40, 200, 640, 800});
  kit::Label(scene, "AboutAppEngText", &aboutEng, {40, 200, 640, 800},
             cfg.GetString("texts.aboutAppEng"), 28, kInk);
  dm.aboutAppKor = &aboutKor;
  dm.aboutAppEng = &aboutEng;
  about.SetActive(false);

  // The cameras: the main panel's, the running draw's (closer) and the intro's.
  auto camera = [&scene](const std::string& name, Vec3 at) -> Object& {
    Object& o = scene.CreateObject(name);
    o.tag = "MainCamera";
    o.transform().SetLocalPosition(at);
    o.AddComponent<Camera>();
    return o;
  };
  // A portrait view is narrow: the whole machine (x from -6.3 to 4.6) needs some distance.
  Object& cameraMain = camera("CameraMain", {-1.0f, -0.6f, -23.0f});
  Object& cameraPlay = camera("CameraPlay", {-1.0f, -0.2f, -20.0f});
  Object& cameraIntro = camera("CameraIntro", {-1.5f, 0.5f, -27.0f});
  // All three carry the tag "MainCamera", so just one is left active, which makes the main view
  // the starting one.
  cameraPlay.SetActive(false);
  cameraIntro.SetActive(false);

  // Needs two of the cameras, so it comes after them. The pointers it returns are then joined to
  // the labels and buttons built above.
  const MachineParts machine = BuildMachine(parts, &cameraMain, &cameraPlay);
  // Catcher and final check get the same seven labels, so what either writes shows in the one row
  // of slots. Index 6 is the bonus.
  for (size_t i = 0; i < 7; ++i) {
    machine.catcher->FinalNumber[i] = slotTexts[i];
    machine.finalCheck->FinalNumber[i] = slotTexts[i];
  }
  machine.finalCheck->SaveButton = &save.object();
  machine.finalCheck->FinalResultUI = &resultRoot;
  // The final check is given the result card's own labels, not new ones. It and the FinalResult
  // component therefore refer to the same texts, and a change made through one is seen by the
  // other.
  machine.finalCheck->FinalResultRateText = result.finalResultRate;
  for (size_t i = 0; i < 6; ++i) machine.finalCheck->finalResultNumber[i] = result.finalResultNumber[i];
  machine.finalCheck->finalResultLuckyNumber = result.finalResultLuckyNumber;
  machine.catcher->ballManager = machine.ballManager;
  machine.catcher->ResetButton = &catchReset.object();
  machine.catcher->StartButton = &startButton.object();
  machine.ballManager->ingUI = &drawScreen;

  // The draw controller behind the buttons.
  Object& controllerObject = scene.CreateObject("DrawController");
  StartButton& controller = controllerObject.AddComponent<StartButton>();
  controller.ballManager = machine.ballManager;
  // Takes the catcher's whole object, where ballManager just above is the component itself.
  controller.Catch = &machine.catcher->object();
  // This button and the ball panel are not built in this function, so they are looked up by name.
  // The search includes hidden objects, as a panel may already have been switched off by its
  // builder.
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
  startEffect.AddComponent<MeshRenderer>(MeshKind::Sphere, Vec3{2.5f, 2.5f, 2.5f},
                                         Material{"start", {1.0f, 0.8f, 0.3f, 0.5f}, 0.0f, true});
  controller.startEffect = &startEffect;
  // The place of the effect is an object of its own, so it can be moved without touching the
  // effect's template.
  Object& effectPos = scene.CreateObject("StartEffectPosition");
  effectPos.transform().SetLocalPosition({-3.0f, 0.0f, -1.0f});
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
  // The one button of the draw screen bound here to the catcher instead of the controller.
  kit::Bind(catchReset, *machine.catcher, &Catch::OnClickReset);
  // The result panel's save button saves like the draw screen's.
  kit::Bind(resultSave, save, &Button::Click);
  const auto [stopKor, stopEng] = lang("stop");
  const auto [toMainKor, toMainEng] = lang("toMain");
  const auto [retryKor, retryEng] = lang("retry");
  // These four labels were created empty, and their words come from the language pairs attached
  // here.
  LanguageLabel::Attach(*stopLabel, stopKor, stopEng);
  LanguageLabel::Attach(*toMainLabel, toMainKor, toMainEng);
  LanguageLabel::Attach(*retryLabel, retryKor, retryEng);
  LanguageLabel::Attach(*saveLabel, saveKor, saveEng);

  // The members are matched by position, and most are plain objects, so swapping two of them, such
  // as the cameras, could compile and still wire the wrong one.
  BuildNavigation(parts, {intro, introEnter, introStart, mainPanel, cameraMain, cameraIntro, about, resultPanel});

  // Hidden last, after everything has been built and wired. The intro sheet is not hidden in this
  // function.
  drawScreen.SetActive(false);
  slots.SetActive(false);
}

// The order of registration gives the index, so a new scene belongs after the first line.
void RegisterScenes(Engine& engine) {
  // Index 0, the first scene of the build, is the main scene itself: going "home" from a
  // result reloads it (without the logo, which shows once per run).
  engine.RegisterScene("main2", BuildMainScene);
  engine.RegisterScene("QRscanner", BuildScannerScene);
  engine.RegisterScene("BlackJack", BuildBlackJackScene);
  engine.RegisterScene("RSP", BuildRSPScene);
}

}  // namespace brim
