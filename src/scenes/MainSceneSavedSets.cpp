// The saved number sets of the main scene: the save control on the draw screen (its
// NumbersManager), the save-success message, and the list panel opened from the menu's
// "CommonButton2" with its clear-all and close buttons. The message and the list are
// modal: a dimmed full-screen root with a box in the middle; both start hidden.
#include <string>

#include "numbers/Button_RecordNumbers.h"
#include "numbers/NumbersManager.h"
#include "numbers/RecordNumbers.h"
#include "platform/Log.h"
#include "platform/config/Config.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "state/DataManager.h"
#include "state/LanguageLabel.h"
#include "stats/SavedSetsHistory.h"

namespace brim {

namespace {

// Row background shared by the slot list and the history page.
constexpr Color kRow{0.93f, 0.91f, 0.86f, 1};

// Prefixes the section, so "title" is looked up as "SavedSets.title".
void Localize(Text& text, const Config& cfg, const std::string& key) {
  LanguageLabel::Attach(text, cfg, "SavedSets." + key);
}

// ButtonNode hands back its label through the last argument; the button is created without text
// and the label is then tied to the config key. The button is returned so that the caller can bind
// its action.
Button& LocalizedButton(MainSceneParts& parts, const std::string& name, Object& parent, Rect rect,
                        Color color, const std::string& key) {
  Text* label = nullptr;
  Button& b = kit::ButtonNode(parts.scene, name, &parent, rect, color, "", 30, &label);
  Localize(*label, parts.config, key);
  return b;
}

// The save-success message; its close button calls MsgClose.
Object& BuildSaveSuccessMsg(MainSceneParts& parts, NumbersManager& numbers) {
  // Only the closing is wired here. The caller stores the returned root in the NumbersManager,
  // which must therefore exist before this call.
  Scene& scene = parts.scene;
  Object& root = kit::Modal(scene, "SaveSuccessMsg", &parts.canvas);
  Object& box = kit::Panel(scene, "SaveSuccessBox", &root, {110, 480, 500, 300}, kBox);
  Localize(kit::Label(scene, "SaveSuccessMsgText", &box, {130, 510, 460, 130}, "", 34, kInk),
           parts.config, "saved");
  Button& close = LocalizedButton(parts, "SaveSuccessCloseButton", box, {235, 666, 250, kTouch},
                                  kPrimary, "ok");
  kit::Bind(close, numbers, &NumbersManager::MsgClose);
  root.SetActive(false);
  return root;
}

// How each saved set would have fared in the past rounds: a full page over the list,
// opened by `open`, one row of balls, ranks and the newest win per filled slot.
void BuildHistoryPage(MainSceneParts& parts, Object& list, Button& open) {
  Scene& scene = parts.scene;
  const Config& cfg = parts.config;
  // A child of the list's root, not of the canvas, so the page belongs to the open list and goes
  // out of sight with it.
  Object& page =
      kit::Panel(scene, "SavedHistoryUI", &list, {0, 0, kCanvasWidth, kCanvasHeight}, kSheet);
  SavedSetsHistory& history = page.AddComponent<SavedSetsHistory>();
  // Adds the suffix to the common stem: "Caption" reads the pair under "SavedSets.historyCaption"
  // into the two given strings.
  const auto both = [&cfg](const std::string& key, std::string& kor, std::string& eng) {
    kit::ReadTextPair(cfg, "SavedSets.history" + key, kor, eng);
  };
  both("Caption", history.captionKor, history.captionEng);
  both("Ranks", history.ranksKor, history.ranksEng);
  both("Last", history.lastKor, history.lastEng);
  both("NoWin", history.noWinKor, history.noWinEng);
  const auto kor = cfg.GetStrings("SavedSets.rankNamesKor");
  const auto eng = cfg.GetStrings("SavedSets.rankNamesEng");
  // Exactly five names are filled per language, each language on its own. A missing entry falls
  // back to its rank number: with three names configured, the last two become "4" and "5". Entries
  // after the fifth are ignored.
  for (size_t r = 0; r < 5; ++r) {
    history.rankNamesKor[r] = r < kor.size() ? kor[r] : std::to_string(r + 1);
    history.rankNamesEng[r] = r < eng.size() ? eng[r] : std::to_string(r + 1);
  }

  kit::Panel(scene, "SavedHistoryHeader", &page, {0, 0, kCanvasWidth, 100}, kHeader);
  Text& title = kit::Label(scene, "SavedHistoryTitle", &page, {24, 8, 480, 84}, "", 36, kOnDark);
  title.align = TextAlign::Left;
  Localize(title, cfg, "historyTitle");
  Text* closeLabel = nullptr;
  Button& close = kit::ButtonNode(scene, "SavedHistoryCloseButton", &page, {516, 8, 180, 84},
                                  {0.55f, 0.58f, 0.66f, 1}, "", 28, &closeLabel);
  Localize(*closeLabel, cfg, "close");
  history.caption =
      &kit::Label(scene, "SavedHistoryCaption", &page, {24, 108, 672, 34}, " ", 24, kMuted);
  Object& empty = kit::Node(scene, "SavedHistoryEmpty", &page, {24, 300, 672, 100});
  Localize(kit::Label(scene, "SavedHistoryEmptyText", &empty, {24, 300, 672, 100}, "", 30, kInk),
           cfg, "historyEmpty");
  // The component gets the node around the message, not the label, so it can switch the whole
  // message while the text stays with its LanguageLabel.
  history.empty = &empty;

  // One index k serves all the component's arrays, so rows[k], slotLabels[k], sets[k], lastWins[k]
  // and ranks[k] must describe the same row. Rows are 96 px high with a 6 px gap: the first starts
  // at y 148, the second at 250.
  for (size_t k = 0; k < SavedSetsHistory::kRows; ++k) {
    const float y = 148.0f + static_cast<float>(k) * 102.0f;
    const std::string n = std::to_string(k + 1);
    Object& row = kit::Panel(scene, "SavedHistoryRow" + n, &page, {24, y, 672, 96}, kRow);
    history.rows[k] = &row;
    history.slotLabels[k] =
        &kit::Label(scene, "SavedHistorySlot" + n, &row, {30, y + 4, 40, 48}, " ", 26, kPrimary);
    // Drawn with alpha 0: this label only carries the set's text, which the NumberBallRow below
    // takes as its source for the balls.
    Text& set =
        kit::Label(scene, "SavedHistorySet" + n, &row, {80, y + 4, 330, 48}, " ", 24, {0, 0, 0, 0});
    history.sets[k] = &set;
    NumberBallRow& balls = row.AddComponent<NumberBallRow>();
    balls.source = &set;
    // Balls are 48 px wide with 6 px between them. The last runs from x 346 to 394, just short of
    // the newest-win label at 404; the ranks line starts at y + 56, below the balls' end at y +
    // 52.
    for (int b = 0; b < 6; ++b) {
      const std::string id = "SavedHistory" + n + "Ball" + std::to_string(b + 1);
      Text& number =
          kit::Ball(scene, id, &row, {76.0f + static_cast<float>(b) * 54.0f, y + 4, 48, 48},
                    id + "Number", 24);
      balls.balls.push_back(&number);
    }
    Text& last =
        kit::Label(scene, "SavedHistoryLast" + n, &row, {404, y + 4, 284, 48}, " ", 24, kInk);
    last.align = TextAlign::Right;
    history.lastWins[k] = &last;
    Text& ranks =
        kit::Label(scene, "SavedHistoryRanks" + n, &row, {36, y + 56, 652, 34}, " ", 24, kInk);
    ranks.align = TextAlign::Left;
    history.ranks[k] = &ranks;
  }

  const Ref<Object> ref(&page);
  // The listener outlives this function, so it holds a Ref by value and checks it on each click;
  // with no object behind it the click does nothing.
  open.AddListener([ref] {
    if (Object* p = ref.Get()) p->SetActive(true);
  });
  close.AddListener([ref] {
    if (Object* p = ref.Get()) p->SetActive(false);
  });
  page.SetActive(false);
}

// The list of the ten slots with its clear-all and close buttons.
Object& BuildListPanel(MainSceneParts& parts, Button_RecordNumbers& opener) {
  // The close and clear actions live on the opener, so it has to exist first; its RecordNumbersUI
  // is set by the caller from the returned root, before any click can use it.
  Scene& scene = parts.scene;
  Object& root = kit::Modal(scene, "RecordNumbersUI", &parts.canvas);
  Object& box = kit::Panel(scene, "RecordNumbersBox", &root, {60, 200, 600, 880}, kBox);
  Localize(kit::Label(scene, "RecordNumbersTitle", &box, {60, 225, 600, 70}, "", 40, kInk),
           parts.config, "title");

  RecordNumbers& list = root.AddComponent<RecordNumbers>();
  // Each entry points to one of the component's own label fields; writing through it in the loop
  // below wires slot k to entry k - 1.
  const auto texts = list.Texts();
  // Counts from 1 because the object names and the shown slot numbers do. Rows are 54 px high with
  // an 8 px gap, so the tenth starts at 310 + 9 * 62 = 868 and ends at 922, above the buttons at
  // 960.
  for (int k = 1; k <= NumbersManager::kSlots; ++k) {
    const float y = 310.0f + static_cast<float>(k - 1) * 62.0f;
    const std::string n = std::to_string(k);
    Object& row = kit::Panel(scene, "RecordNumbersRow" + n, &box, {90, y, 540, 54}, kRow);
    kit::Label(scene, "RecordNumbersRank" + n, &row, {100, y, 56, 54}, n, 26, kPrimary);
    // The set's text is kept (invisible) for its owner; the row shows it as six balls.
    Text& set =
        kit::Label(scene, "RecordNumbers" + n, &row, {160, y, 460, 54}, "", 32, {0, 0, 0, 0});
    *texts[static_cast<size_t>(k - 1)] = &set;
    NumberBallRow& balls = row.AddComponent<NumberBallRow>();
    balls.source = &set;
    for (int b = 0; b < 6; ++b) {
      const std::string id = "RecordNumbers" + n + "Ball" + std::to_string(b + 1);
      Text& number =
          kit::Ball(scene, id, &row, {170.0f + static_cast<float>(b) * 72.0f, y + 3, 48, 48},
                    id + "Number", 24);
      // Relies on kit::Ball putting the number label directly under the object that carries the
      // NumberBall; if that nesting changes, this lookup must change with it.
      number.object().parent()->GetComponent<NumberBall>()->emptyColor = {
          0, 0, 0, 0};  // an empty slot shows nothing
      balls.balls.push_back(&number);
    }
  }

  // The three buttons span x 90 to 630 with 10 px gaps, the same width as the rows.
  Button& clear =
      LocalizedButton(parts, "RecordNumbersClearButton", box, {90, 960, 170, 84}, kAccent, "clear");
  Button& history = LocalizedButton(parts, "RecordNumbersHistoryButton", box, {270, 960, 180, 84},
                                    kPrimary, "history");
  Button& close = LocalizedButton(parts, "RecordNumbersCloseButton", box, {460, 960, 170, 84},
                                  kPrimary, "close");
  // Comes after the history button is made, since the page adds its opening listener to it.
  BuildHistoryPage(parts, root, history);
  kit::Bind(close, opener, &Button_RecordNumbers::RecordNumbersTurnOff);

  // "Clear All" asks first, in a modal question over the list.
  Object& ask = kit::Modal(scene, "RecordClearConfirmUI", &root);
  Object& askBox = kit::Panel(scene, "RecordClearConfirmBox", &ask, {90, 470, 540, 320}, kBox);
  Localize(kit::Label(scene, "RecordClearConfirmText", &askBox, {120, 500, 480, 130}, "", 32, kInk),
           parts.config, "clearAsk");
  Button& yes = LocalizedButton(parts, "RecordClearConfirmButton", askBox, {120, 670, 230, 84},
                                kAccent, "clearYes");
  Button& no = LocalizedButton(parts, "RecordClearCancelButton", askBox, {370, 670, 230, 84},
                               kPrimary, "clearNo");
  // Each listener below copies this lambda and with it the Ref, so none of them depends on this
  // function's locals.
  const auto show = [ref = Ref<Object>(&ask)](bool shown) {
    if (Object* o = ref.Get()) o->SetActive(shown);
  };
  // This button deletes nothing itself; it only brings up the question.
  clear.AddListener([show] { show(true); });
  // "Yes" carries two listeners, one that clears the sets and one that hides the question. "No"
  // has just the hiding one, so the sets stay as they are.
  kit::Bind(yes, opener, &Button_RecordNumbers::RecordNumbersClearAll);
  yes.AddListener([show] { show(false); });
  no.AddListener([show] { show(false); });
  // Hidden on its own as well as through the root; otherwise the question would appear together
  // with the list when it is first opened.
  ask.SetActive(false);
  root.SetActive(false);
  return root;
}

}  // namespace

// Expects the draw screen's save button and the menu button to be in the scene already; either may
// be inactive, as the search includes hidden objects.
void BuildSavedSetsPanel(MainSceneParts& parts) {
  Scene& scene = parts.scene;
  Object* saveObject = scene.FindIncludingInactive("SaveNumbersButton");
  Button* saveButton = saveObject ? saveObject->GetComponent<Button>() : nullptr;
  Object* menuObject = scene.FindIncludingInactive("CommonButton2");
  Button* menuButton = menuObject ? menuObject->GetComponent<Button>() : nullptr;
  // Both are required before anything is added, so saving is never wired up without a list to show
  // the sets.
  if (!saveButton || !menuButton) {
    Log::Error("no SaveNumbersButton or CommonButton2 with a button; saved sets not built");
    return;
  }

  // Added to the save button's object before the message is built, because the message's close
  // button is bound to this component.
  NumbersManager& numbers = saveObject->AddComponent<NumbersManager>();
  numbers.saveSuccessMsg = &BuildSaveSuccessMsg(parts, numbers);
  numbers.saveRefusedKor = parts.config.GetString("SavedSets.refusedKor");
  numbers.saveRefusedEng = parts.config.GetString("SavedSets.refusedEng");
  numbers.saveFailedTextKor = parts.config.GetString("SavedSets.saveFailedKor");
  numbers.saveFailedTextEng = parts.config.GetString("SavedSets.saveFailedEng");
  kit::Bind(*saveButton, numbers, &NumbersManager::saveNumbers);

  Button_RecordNumbers& opener = menuObject->AddComponent<Button_RecordNumbers>();
  // The opener is passed in while its panel pointer is still unset; the assignment completes the
  // pair before the menu button is bound.
  opener.RecordNumbersUI = &BuildListPanel(parts, opener);
  kit::Bind(*menuButton, opener, &Button_RecordNumbers::RecordNumbersTurnOn);
}

}  // namespace brim
