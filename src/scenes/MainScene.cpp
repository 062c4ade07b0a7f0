// The main scene "main2": the state object, the toast, the main menu and the panels
// around the machine. Which objects exist and how they refer to each other is code;
// every text, price and threshold comes from config/main2.toml.
#include <array>
#include <string>
#include <tuple>
#include <utility>

#include "draw/BallManager.h"
#include "draw/Catch.h"
#include "draw/DrawnBallRow.h"
#include "draw/FinalCheck.h"
#include "draw/FinalResult.h"
#include "draw/NumberBall.h"
#include "draw/StartButton.h"
#include "numbers/NumbersManager.h"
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

// The menu's bands: the header over the machine, the sheet of buttons below it (down to
// the banner's strip).
constexpr Rect kHeaderRect{0, 0, kCanvasWidth, 112};
constexpr Rect kSheetRect{0, kMenuTop - kMenuPadding, kCanvasWidth,
                          kScreenBottom - (kMenuTop - kMenuPadding)};
// The draw screen's bar of controls, above the banner's strip.
constexpr float kControlBarTop = kScreenBottom - 120;
// The result card, in the middle of the draw screen.
constexpr Rect kResultCard{24, 196, 672, 956};
constexpr float kCardShift = kResultCard.y - 300;  // the card's contents were laid out from y = 300
// Camera positions, each looking along +z (see the cameras below); config/main2.toml
// [Layout] may move them.
constexpr Vec3 kCameraMain{-1.5f, -3.1f, -19.4f};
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
  // Low on the screen, over the menu's sheet (a toast never takes a touch).
  Object& box = kit::Anchored(
      kit::Panel(scene, "DebugMessageBox", &root, {60, 940, 600, 96}, kToast), Anchor::Bottom);
  Text& message = kit::Label(scene, "DebugMessage", &box, {72, 940, 576, 96}, "", 28, {1, 1, 1, 1});
  box.AddComponent<CanvasGroup>().blocksTouches = false;  // a toast never takes a touch
  box.SetActive(false);
  ads.debugMessageBox = &box;
  ads.debugMessage = &message;
}

// What the house ads say, in the player's language, about what the player's menu has.
void SetHouseAdCopy(Scene& scene, const Config& cfg) {
  const std::string lang = kit::LanguageSuffix(scene.engine());
  const std::string k = "HouseAds.";
  HouseAdCopy copy;
  const auto titles = cfg.GetStrings(k + "titles" + lang);
  const auto texts = cfg.GetStrings(k + "texts" + lang);
  const auto needs = cfg.GetStrings(k + "needs");
  // The ticket check is on the Korean menu only (DataManager::UpdateLanguageData).
  const bool hasTicketCheck = lang == "Kor";
  for (size_t i = 0; i < titles.size() && i < texts.size(); ++i) {
    const std::string need = i < needs.size() ? needs[i] : "";
    if (need == "ticketCheck" && !hasTicketCheck) continue;
    copy.messages.push_back({titles[i], texts[i]});
  }
  const auto text = [&](const std::string& key, const std::string& fallback) {
    return cfg.GetString(k + key + lang, fallback);
  };
  copy.close = text("close", copy.close);
  copy.skip = text("skip", copy.skip);
  copy.endsIn = text("endsIn", copy.endsIn);
  copy.watched = text("watched", copy.watched);
  copy.banner = text("banner", copy.banner);
  scene.engine().services().houseAds = std::move(copy);
}

// Main menu: the header (balance, sound) over the machine, today's word and the
// machine in view, and the menu buttons in a sheet below it (MenuSheet).
Object& BuildMenu(Scene& scene, const Config& cfg, DataManager& dm, Object& canvas) {
  Object& menu =
      kit::Anchored(kit::Node(scene, "MainMenu", &canvas, kit::kScreen), Anchor::Stretch);
  kit::Panel(scene, "MenuHeader", &menu, kHeaderRect, kHeader);
  dm.pointText = &kit::Label(scene, "PointText", &menu, {24, 14, 500, 84}, "", 32, kOnDark);
  dm.pointText->align = TextAlign::Left;
  Text& words = kit::Label(scene, "TodaysWords", &menu, {24, 114, 672, 38}, "", 26, kMuted);
  words.object().AddComponent<todaysWordsGet>();
  Object& sheet =
      kit::Anchored(kit::Panel(scene, "MenuSheet", &menu, kSheetRect, kSheet), Anchor::Bottom);

  // The picks: the first slot beside the ticket check, or both slots alone; their name
  // over their price, each across the button.
  Text* recommendLabel = nullptr;
  const Rect picksPaired = MenuSlot(0);
  const Rect ticketRect = MenuSlot(1);
  const Rect picksAlone{picksPaired.x, picksPaired.y, ticketRect.x + ticketRect.w - picksPaired.x,
                        kTouch};
  Button& recommendButton = kit::ButtonNode(scene, "RecommendButton", &sheet, picksPaired, kAccent,
                                            "", 30, &recommendLabel);
  recommendLabel->object().GetComponent<RectTransform>()->rect = {picksPaired.x, picksPaired.y + 4,
                                                                  picksPaired.w, 44};
  dm.recommendText = recommendLabel;
  // The price on the button: the picks cost points.
  Text& pickPrice = kit::Label(scene, "RecommendPriceText", &recommendButton.object(),
                               {picksPaired.x, picksPaired.y + 48, picksPaired.w, 30}, "", 24,
                               {1, 0.93f, 0.82f, 1});
  const auto priced = [&](const std::string& format) {
    std::string text = format;
    if (const size_t at = text.find("{price}"); at != std::string::npos)
      text.replace(at, 7, std::to_string(dm.recommendPrice));
    return text;
  };
  LanguageLabel::Attach(pickPrice, priced(cfg.GetString("Recommend.pickPriceKor", "{price}")),
                        priced(cfg.GetString("Recommend.pickPriceEng", "{price}")));
  RecommendNumbers& recommend = recommendButton.object().AddComponent<RecommendNumbers>();
  recommend.minChoiceRate = cfg.GetFloat("RecommendNumbers.minChoiceRate", 0.0f);
  recommend.min5weekCount = cfg.GetInt("RecommendNumbers.min5weekCount", 0);
  recommend.min10weekCount = cfg.GetInt("RecommendNumbers.min10weekCount", 0);
  recommend.upPoint = cfg.GetFloat("RecommendNumbers.upPoint", 0.0f);

  Text* ticketLabel = nullptr;
  Button& ticket = kit::ButtonNode(scene, "TicketCheckButton", &sheet, ticketRect, kAccent, "", 26,
                                   &ticketLabel);
  dm.ticketCheckButton = &ticket.object();
  // The ticket check is shown in Korean only; without it the picks take its slot too.
  FillWhenAlone& fill = recommendButton.object().AddComponent<FillWhenAlone>();
  fill.partner = &ticket.object();
  fill.paired = picksPaired;
  fill.alone = picksAlone;
  dm.ticketCheckText = ticketLabel;

  // The ten buttons of the menu in the grid's cells: the seventh ("Watch & Earn") has
  // "Ad +5" (built with the ads) in the cell after it; the shop link takes the cell after
  // the tenth.
  for (int i = 0; i < 10; ++i) {
    Text* label = nullptr;
    kit::ButtonNode(scene, "CommonButton" + std::to_string(i + 1), &sheet,
                    MenuCell(i < 7 ? i : i + 1), kPrimary, "", 26, &label);
    dm.commonButtonText[static_cast<size_t>(i)] = label;
  }
  // The kept tickets, in the cell after the statistics' (MenuCell(12), MainSceneStatistics).
  Text* myTicketsLabel = nullptr;
  Button& myTickets = kit::ButtonNode(scene, "MyTicketsMenuButton", &sheet, MenuCell(13), kAccent,
                                      "", 26, &myTicketsLabel);
  LanguageLabel::Attach(*myTicketsLabel, cfg, "texts.myTickets");
  myTickets.AddListener([&engine = scene.engine()] { OpenMyTickets(engine, "main2"); });
  // The menu's "Daily Reward" button pays the reward; its red badge asks for attention.
  if (Object* reward = sheet.FindChild("CommonButton6")) {
    dm.dailyRewardButton = reward;
    const Rect at = reward->GetComponent<RectTransform>()->rect;
    dm.dailyRewardAlarm = &kit::Panel(scene, "DailyRewardAlarm", reward,
                                      {at.x + at.w - 28, at.y + 6, 22, 22}, {0.9f, 0.1f, 0.1f, 1});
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
  Object& intro = kit::Anchored(
      kit::Panel(scene, "IntroPanel", &canvas, kit::kScreen, {0, 0, 0, 0}), Anchor::Stretch);
  kit::Panel(scene, "IntroTop", &intro, {0, 0, kCanvasWidth, 190}, kHeader);
  kit::Label(scene, "IntroTitle", &intro, {60, 40, 600, 110},
             cfg.GetString("Navigation.title", "Brimvale"), 72, kOnDark);
  Object& introBottom =
      kit::Anchored(kit::Panel(scene, "IntroBottom", &intro,
                               {0, 700, kCanvasWidth, kScreenBottom - 700}, kHeader),
                    Anchor::Bottom);
  Text& tagline = kit::Label(scene, "IntroTagline", &introBottom, {60, 750, 600, 100}, "", 30,
                             {0.85f, 0.89f, 0.97f, 1});
  LanguageLabel::Attach(tagline, cfg, "Navigation.tagline");
  Button& introEnter =
      kit::ButtonNode(scene, "IntroEnterButton", &intro, kit::kScreen, {1, 1, 1, 0.0f});
  kit::Anchored(introEnter.object(), Anchor::Stretch);
  Text& introStart =
      kit::Label(scene, "IntroStartText", &introEnter.object(), {60, 950, 600, 90}, "", 40, kBall);
  kit::Anchored(introStart.object(), Anchor::Bottom);
  dm.introStartText = &introStart;
  return {intro, introEnter, introStart};
}

// About pages: one of the two is shown, by language, on a sheet over the whole screen.
Object& BuildAboutPages(Scene& scene, const Config& cfg, DataManager& dm, Object& canvas) {
  Object& about = kit::Anchored(kit::Panel(scene, "AboutPanel", &canvas, kit::kScreen, kSheet),
                                Anchor::Stretch);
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

// The draw's texts in both languages: config [Draw] <key>Kor and <key>Eng.
std::pair<std::string, std::string> DrawTexts(const Config& cfg, const std::string& key) {
  return {cfg.GetString("Draw." + key + "Kor"), cfg.GetString("Draw." + key + "Eng")};
}

// The state object with its prices and texts, and the language's.
DataManager& BuildDataManager(Scene& scene, const Config& cfg) {
  Object& dataObject = scene.CreateObject("DataManager");
  DataManager& dm = dataObject.AddComponent<DataManager>();
  dm.rewardPrice = cfg.GetAmount("DataManager.rewardPrice", 100);
  dm.recommendPrice = cfg.GetAmount("DataManager.recommendPrice", 50);
  dm.newPlayerBallMat = cfg.GetInt("DataManager.newPlayerBallSkin", 0);
  ReadTexts(cfg, dm);
  dm.storeRecoveredKor =
      cfg.GetString("texts.storeRecoveredKor", "저장 데이터가 손상되어 새로 시작합니다.");
  dm.storeRecoveredEng = cfg.GetString("texts.storeRecoveredEng",
                                       "Your saved data was damaged, so the game starts afresh.");
  scene.CreateObject("LocalizeManager").AddComponent<LocalizeManager>();
  return dm;
}

// The main panel with the start button, shown outside a draw (after the intro).
struct MainPanel {
  Object& panel;
  Button& start;
  Text* startLabel;
};
MainPanel BuildMainPanel(Scene& scene, Object& canvas) {
  Object& mainPanel =
      kit::Anchored(kit::Node(scene, "MainPanel", &canvas, kit::kScreen), Anchor::Stretch);
  mainPanel.SetActive(false);
  Text* startLabel = nullptr;
  // The start button stands on the machine's base under the drum's middle, on the drum's
  // neck and above the sheet; on a taller screen it stays with the machine, which the
  // cameras keep under the header.
  Button& startButton = kit::ButtonNode(scene, "StartButton", &mainPanel, {139, 682, 220, 88},
                                        kAccent, "", 40, &startLabel);
  kit::Anchored(startButton.object(), Anchor::Top);
  return {mainPanel, startButton, startLabel};
}

// The draw screen: the machine, the controls in a bar at the bottom, the save above them
// and the fault indicator over the machine (the drawn-number bar is BuildSlots').
struct DrawScreen {
  Object& screen;
  Button& ingReset;
  Button& stop;
  Text* stopLabel;
  Button& toMain;
  Text* toMainLabel;
  Button& catchReset;
  Button& save;
  Text* saveLabel;
  Object& errorSprite;
};
DrawScreen BuildDrawScreen(Scene& scene, const Config& cfg, DataManager& dm, Object& canvas) {
  Object& drawScreen =
      kit::Anchored(kit::Node(scene, "DrawScreen", &canvas, kit::kScreen), Anchor::Stretch);
  Object& controlBar = kit::Anchored(kit::Panel(scene, "DrawControlBar", &drawScreen,
                                                {0, kControlBarTop, kCanvasWidth, 120}, kHeader),
                                     Anchor::Bottom);
  const float controlY = kControlBarTop + 18;
  Text* resetLabel = nullptr;
  Button& ingReset = kit::ButtonNode(scene, "IngResetButton", &controlBar,
                                     {24, controlY, 160, kTouch}, kAccent, "", 26, &resetLabel);
  dm.ingResetButtonText = resetLabel;
  Text* stopLabel = nullptr;
  Button& stop = kit::ButtonNode(scene, "StopButton", &controlBar, {196, controlY, 160, kTouch},
                                 kPrimary, "", 26, &stopLabel);
  Text* toMainLabel = nullptr;
  Button& toMain = kit::ButtonNode(scene, "ToMainButton", &controlBar, {368, controlY, 160, kTouch},
                                   kPrimary, "", 26, &toMainLabel);
  Button& catchReset = kit::ButtonNode(scene, "CatchResetButton", &controlBar,
                                       {540, controlY, 156, kTouch}, kAccent, "", 26);
  catchReset.object().SetActive(false);
  Text* saveLabel = nullptr;
  Button& save =
      kit::ButtonNode(scene, "SaveNumbersButton", &drawScreen,
                      {200, kControlBarTop - 100, 320, kTouch}, kPrimary, "", 28, &saveLabel);
  kit::Anchored(save.object(), Anchor::Bottom);
  save.object().SetActive(false);
  // The fault indicator: a red warning card over the machine, with its sign and a line.
  Object& errorSprite = kit::Anchored(
      kit::Panel(scene, "ErrorSprite", &drawScreen, {90, 500, 540, 150}, kFault), Anchor::Center);
  errorSprite.AddComponent<ErrorSprite>();
  kit::Panel(scene, "ErrorSign", &errorSprite, {114, 525, 100, 100}, {1, 1, 1, 1});
  kit::Label(scene, "ErrorSignText", &errorSprite, {114, 525, 100, 100}, "!", 72, kFault);
  Text& faultLine =
      kit::Label(scene, "ErrorSpriteText", &errorSprite, {230, 515, 380, 120}, "", 30, kOnDark);
  faultLine.align = TextAlign::Left;
  LanguageLabel::Attach(faultLine, cfg, "Draw.fault");
  return {drawScreen,  ingReset,   stop, stopLabel, toMain,
          toMainLabel, catchReset, save, saveLabel, errorSprite};
}

// The seven drawn-number slots, six main numbers and the bonus, as balls in a bar at
// the top; each fills with its colour as its ball passes the exit.
struct Slots {
  Object& bar;
  std::array<Text*, 7> texts;
};
Slots BuildSlots(Scene& scene, const Config& cfg, Object& canvas) {
  Object& slots = kit::Panel(scene, "FinalNumbers", &canvas, {0, 0, kCanvasWidth, 170}, kHeader);
  Text& slotsTitle = kit::Label(scene, "FinalNumbersTitle", &slots, {24, 10, 672, 44}, "", 26,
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
  return {slots, slotTexts};
}

// The result panel: modal, a dimmed full-screen root that takes every touch, with the
// result card in the middle.
struct ResultPanel {
  Object& root;
  Object& card;
  FinalResult& result;
  Button& save;
  Button& retry;
  Text* retryLabel;
};
ResultPanel BuildResultPanel(Scene& scene, const Config& cfg, Object& canvas) {
  Object& resultRoot = kit::Anchored(
      kit::Panel(scene, "FinalResultUI", &canvas, kit::kScreen, kDim), Anchor::Stretch);
  // The card reaches down over the draw screen's controls: it holds the one save, the one
  // "draw again" and the one way home.
  Object& resultPanel = kit::Anchored(
      kit::Panel(scene, "FinalResultBox", &resultRoot, kResultCard, kBox), Anchor::Center);
  const auto card = [](Rect r) { return Rect{r.x, r.y + kCardShift, r.w, r.h}; };
  FinalResult& result = resultRoot.AddComponent<FinalResult>();
  std::tie(result.finalResultNumbersTitleKor, result.finalResultNumbersTitleEng) =
      DrawTexts(cfg, "numbersTitle");
  std::tie(result.finalResultNumbersRateTitleKor, result.finalResultNumbersRateTitleEng) =
      DrawTexts(cfg, "rateTitle");
  std::tie(result.finalResultLuckyNumberTitleKor, result.finalResultLuckyNumberTitleEng) =
      DrawTexts(cfg, "luckyTitle");
  std::tie(result.saveTextKor, result.saveTextEng) = DrawTexts(cfg, "save");
  result.finalResultNumbersTitleText = &kit::Label(scene, "FinalResultNumbersTitle", &resultPanel,
                                                   card({60, 332, 600, 50}), "", 36, kInk);
  for (int i = 0; i < 6; ++i) {
    const std::string n = std::to_string(i + 1);
    result.finalResultNumber[static_cast<size_t>(i)] = &kit::Ball(
        scene, "FinalResultBall" + n, &resultPanel,
        card({51.0f + static_cast<float>(i) * 106.0f, 400, 88, 88}), "FinalResultNumber" + n, 40);
  }
  result.finalResultLuckyNumberTitleText = &kit::Label(scene, "FinalResultLuckyTitle", &resultPanel,
                                                       card({60, 512, 600, 44}), "", 28, kMuted);
  result.finalResultLuckyNumber =
      &kit::Ball(scene, "FinalResultLuckyBall", &resultPanel, card({316, 562, 88, 88}),
                 "FinalResultLuckyNumber", 40);
  result.finalResultNumbersRateTitleText = &kit::Label(scene, "FinalResultRateTitle", &resultPanel,
                                                       card({60, 680, 600, 44}), "", 28, kMuted);
  result.finalResultRate = &kit::Label(scene, "FinalResultRate", &resultPanel,
                                       card({60, 724, 600, 64}), " ", 48, kAccent);
  Text& rateHint = kit::Label(scene, "FinalResultRateHint", &resultPanel, card({70, 790, 580, 80}),
                              "", 24, kMuted);
  LanguageLabel::Attach(rateHint, cfg, "Draw.rateHint");
  Text* resultSaveLabel = nullptr;
  Button& resultSave =
      kit::ButtonNode(scene, "ResultSaveButton", &resultPanel, card({60, 884, 600, 88}), kPrimary,
                      "", 32, &resultSaveLabel);
  result.SaveText = resultSaveLabel;
  Text* retryLabel = nullptr;
  Button& retry = kit::ButtonNode(scene, "RetryButton", &resultPanel, card({60, 988, 600, 88}),
                                  kAccent, "", 32, &retryLabel);
  resultRoot.SetActive(false);
  return {resultRoot, resultPanel, result, resultSave, retry, retryLabel};
}

// The panels of the subsystems, each assembled in its own file.
void BuildPanels(MainSceneParts& parts) {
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
  Scene& scene = parts.scene;
  if (Object* card = scene.FindIncludingInactive("BallSkinCard0"))
    if (auto* product = card->GetComponent<Button_BallSkinProduct>())
      product->shopMessage = scene.FindIncludingInactive("RecommendShopUI");
}

// The cameras: the main panel's, the running draw's (closer) and the intro's.
struct Cameras {
  Object& main;
  Object& play;
  Object& intro;
};
Cameras BuildCameras(Scene& scene, const Config& cfg) {
  auto camera = [&scene, &cfg](const std::string& name, Vec3 at) -> Object& {
    Object& o = scene.CreateObject(name);
    o.tag = "MainCamera";
    const std::string key = "Layout." + name + ".";
    o.transform().SetLocalPosition({cfg.GetFloat(key + "x", at.x), cfg.GetFloat(key + "y", at.y),
                                    cfg.GetFloat(key + "z", at.z)});
    // On a taller screen the machine stays under the band's top edge and its stand's
    // plinth reaches down over the extra: no empty band above the drum.
    o.AddComponent<Camera>().keepTop = true;
    return o;
  };
  // Each looks straight ahead at the machine (x from -6.3 to 3.3, y from -3.3 to 3.5,
  // its stand down to -6.9) from below its middle, so that the machine sits in the
  // screen's free band: between the header and the sheet of the menu, between the
  // title and the label of the intro, and between the bars of a draw. The menu's and the
  // draw's are as near as the screen's width lets the whole machine be; going to a draw
  // moves the machine down, at the same size.
  Object& cameraMain = camera("CameraMain", kCameraMain);
  Object& cameraPlay = camera("CameraPlay", kCameraPlay);
  Object& cameraIntro = camera("CameraIntro", kCameraIntro);
  cameraPlay.SetActive(false);
  cameraIntro.SetActive(false);
  return {cameraMain, cameraPlay, cameraIntro};
}

// The machine's links to the screens around it: the slots it fills, the buttons it
// shows, the result panel and the save it hands the drawn set to.
void WireMachine(const MachineParts& machine, const Slots& slots, const DrawScreen& draw,
                 const ResultPanel& result, Button& startButton) {
  for (size_t i = 0; i < 7; ++i) {
    machine.catcher->FinalNumber[i] = slots.texts[i];
    machine.finalCheck->FinalNumber[i] = slots.texts[i];
  }
  machine.finalCheck->SaveButton = &draw.save.object();
  machine.finalCheck->FinalResultUI = &result.root;
  machine.finalCheck->result = &result.result;
  machine.finalCheck->saver = draw.save.object().GetComponent<NumbersManager>();
  machine.catcher->ballManager = machine.ballManager;
  machine.catcher->ResetButton = &draw.catchReset.object();
  machine.catcher->StartButton = &startButton.object();
  machine.ballManager->ingUI = &draw.screen;
}

// The start effect: a burst of light over the drum's front, bright enough to read
// against the glass, and where it shows.
void BuildStartEffect(Scene& scene, StartButton& controller) {
  Object& startEffect = scene.CreateTemplate("StartEffect");
  startEffect.tag = "Effect";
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
}

}  // namespace

void BuildMainScene(Scene& scene) {
  const Config cfg = Config::Load(*scene.engine().services().resources, "main2");

  BuildAdsManager(scene, cfg);
  SetHouseAdCopy(scene, cfg);
  DataManager& dm = BuildDataManager(scene, cfg);

  Object& canvas = kit::Anchored(
      kit::Panel(scene, "Canvas", nullptr, {0, 0, kCanvasWidth, kCanvasHeight}, kBackground),
      Anchor::Stretch);
  Object& menu = BuildMenu(scene, cfg, dm, canvas);
  Object& sheet = *menu.FindChild("MenuSheet");
  const MainPanel mainPanel = BuildMainPanel(scene, canvas);
  const DrawScreen draw = BuildDrawScreen(scene, cfg, dm, canvas);
  const Slots slots = BuildSlots(scene, cfg, canvas);
  const ResultPanel result = BuildResultPanel(scene, cfg, canvas);

  // The banner's strip: a dark band of its own at the canvas's bottom, on every screen of
  // the scene; the banner, when one is shown, is drawn in its slot.
  Object& bannerStrip =
      kit::Anchored(kit::Panel(scene, "BannerStrip", &canvas,
                               {0, kScreenBottom, kCanvasWidth, kBannerStripHeight}, kHeader),
                    Anchor::Bottom);
  MainSceneParts parts{scene, cfg, canvas, menu, dm, sheet, bannerStrip};
  BuildPanels(parts);

  // The intro screen, over the menu and every panel.
  const IntroScreen intro = BuildIntroScreen(scene, cfg, dm, canvas);
  // About pages, built after every other panel, so they are drawn over them and take
  // their touches.
  Object& about = BuildAboutPages(scene, cfg, dm, canvas);
  const Cameras cameras = BuildCameras(scene, cfg);

  const MachineParts machine = BuildMachine(parts);
  BuildMachineStand(parts);
  WireMachine(machine, slots, draw, result, mainPanel.start);
  DrawnBallRow& row = BuildDrawnBallRow(parts, machine);
  for (size_t i = 0; i < 7; ++i)
    row.slots[i] = slots.texts[i]->object().parent()->GetComponent<NumberBall>();

  // The draw controller behind the buttons.
  Object& controllerObject = scene.CreateObject("DrawController");
  StartButton& controller = controllerObject.AddComponent<StartButton>();
  controller.ballManager = machine.ballManager;
  controller.Catch = &machine.catcher->object();
  controller.ADbutton = scene.FindIncludingInactive("RewardAdButton");
  controller.BallSettingPannel = scene.FindIncludingInactive("BallSettingUI");
  controller.MainPannel = &mainPanel.panel;
  controller.ingUI = &draw.screen;
  controller.finalUI = &slots.bar;
  controller.CommonUI = &menu;
  controller.IntroUI = &intro.panel;
  controller.finalResult = &result.root;
  controller.cameraMain = &cameras.main;
  controller.cameraPlay = &cameras.play;
  controller.cameraIntro = &cameras.intro;
  BuildStartEffect(scene, controller);
  controller.errorSprite = &draw.errorSprite;
  controller.startText = mainPanel.startLabel;
  controller.tooFewNumbersKor = cfg.GetString("Draw.tooFewNumbersKor");
  controller.tooFewNumbersEng = cfg.GetString("Draw.tooFewNumbersEng");

  kit::Bind(mainPanel.start, controller, &StartButton::OnClickStart);
  kit::Bind(draw.ingReset, controller, &StartButton::OnClickReset);
  kit::Bind(draw.stop, controller, &StartButton::OnClickStop);
  kit::Bind(draw.toMain, controller, &StartButton::OnClickToMain);
  kit::Bind(result.retry, controller, &StartButton::OnClickResetFinalUI);
  kit::Bind(draw.catchReset, *machine.catcher, &Catch::OnClickReset);
  // The result panel's save button saves like the draw screen's.
  kit::Bind(result.save, draw.save, &Button::Click);
  for (const auto& [label, key] :
       {std::pair{draw.stopLabel, "stop"}, std::pair{draw.toMainLabel, "toMain"},
        std::pair{result.retryLabel, "retry"}, std::pair{draw.saveLabel, "save"}}) {
    const auto [kor, eng] = DrawTexts(cfg, key);
    LanguageLabel::Attach(*label, kor, eng);
  }

  BuildNavigation(parts, {intro.panel, intro.enter, intro.start, mainPanel.panel, cameras.main,
                          cameras.intro, about, result.card});
  BuildStatisticsPanel(parts);

  draw.screen.SetActive(false);
  slots.bar.SetActive(false);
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
