// The kept tickets: the "My Tickets" scene (opened from the menu, from the ticket check
// and from the prize card) and the prize card the main scene builds once per run. Texts
// come from config/MyTickets.toml and config/main2.toml [Prize].
#include <string>

#include "platform/Log.h"
#include "platform/config/Config.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "state/LottoRecord.h"
#include "ticket/MyTicketsList.h"
#include "ticket/PrizeTeller.h"

namespace brim {

namespace {

constexpr Color kSlotBox{0.99f, 0.98f, 0.95f, 1};
// Each ball is 54 px wide with 12 px between neighbours. The ring around a ball reaches 5 px past
// it on each side, so two rings side by side still have 2 px between them; a smaller step would
// make them overlap.
constexpr float kBall = 54, kBallStep = 66;

// One game's row: its letter, six balls each with a ring that marks a matched number,
// and the rank at the end. `x`, `y`: the row's top left.
GameRowView BuildGameRow(Scene& scene, const std::string& name, Object& parent, float x, float y,
                         float width) {
  // The children's rects repeat the row's x and y, because positions are given in canvas
  // coordinates even for nested nodes and not as offsets from the parent.
  GameRowView view;
  Object& row = kit::Node(scene, name, &parent, {x, y, width, kBall + 4});
  view.row = &row;
  view.letter = &kit::Label(scene, name + "Letter", &row, {x, y, 40, kBall}, "", 28, kPrimary);
  for (size_t i = 0; i < 6; ++i) {
    const std::string id = name + "Ball" + std::to_string(i + 1);
    // With x = 44, as on the prize card, the first ball starts at 90 and the sixth at 90 + 5 * 66
    // = 420, ending at 474. The 2 px added to y centre the 54 px ball in the row's height of 58.
    const Rect at{x + 46 + kBallStep * static_cast<float>(i), y + 2, kBall, kBall};
    Text& number = kit::Ball(scene, id, &row, at, id + "Number", 26);
    view.numbers[i] = &number;
    // The ring's rect is the ball's grown by 5 px on every side, the same 5 as ringWidth below, so
    // the two values have to change together.
    Object& mark = kit::Panel(scene, id + "Mark", &row, {at.x - 5, at.y - 5, at.w + 10, at.h + 10},
                              {0.86f, 0.12f, 0.14f, 1});
    mark.GetComponent<Image>()->ringWidth = 5;
    // A fresh row shows no match; the view keeps a pointer to each mark so that it can be turned
    // on once the numbers are compared.
    mark.SetActive(false);
    view.marks[i] = &mark;
  }
  // The rank takes what is left of the row after six ball steps. For x = 44 and width = 632 it
  // starts at 44 + 46 + 396 + 4 = 490 and gets 676 - 490 = 186 px, so a narrower row shortens only
  // this text.
  const float rankX = x + 46 + kBallStep * 6 + 4;
  Text& rank =
      kit::Label(scene, name + "Rank", &row, {rankX, y, x + width - rankX, kBall}, "", 26, kAccent);
  view.rank = &rank;
  return view;
}

// The config's names replace the built-in ones position by position. A list of two names changes
// the first two and leaves "3rd" to "No prize" as they are; names past the sixth are ignored. The
// order matters: the five ranks come first and "No prize" last.
RankTexts Ranks(const Config& cfg, const std::string& key) {
  const std::vector<std::string> names = cfg.GetStrings(key);
  RankTexts ranks = {"1st", "2nd", "3rd", "4th", "5th", "No prize"};
  for (size_t i = 0; i < ranks.size() && i < names.size(); ++i) ranks[i] = names[i];
  return ranks;
}

}  // namespace

void OpenMyTickets(Engine& engine, const std::string& fromScene) {
  MyTicketsList::Open(engine, fromScene);
}

void BuildMyTicketsScene(Scene& scene) {
  const Config cfg = Config::Load(*scene.engine().services().resources, "MyTickets");
  // The language is read once, while the scene is built, and its suffix is added to every key that
  // text() looks up. These are plain strings, not language labels, so they keep that language
  // until the scene is built again.
  const std::string lang = kit::LanguageSuffix(scene.engine());
  auto text = [&](const std::string& key) { return cfg.GetString("MyTickets." + key + lang); };

  // The past draws, for a visit that did not come through the main scene.
  scene.CreateObject("LottoRecord").AddComponent<LottoRecord>();

  Object& canvas =
      kit::Panel(scene, "Canvas", nullptr, {0, 0, kCanvasWidth, kCanvasHeight}, kSheet);
  kit::Panel(scene, "MyTicketsHeader", &canvas, {0, 0, kCanvasWidth, 110}, kHeader);
  kit::Label(scene, "MyTicketsTitle", &canvas, {40, 20, 640, 70}, text("title"), 40, kOnDark);

  // The list sits on an object of its own outside the canvas, so hiding a box or the question
  // never deactivates it.
  MyTicketsList& list = scene.CreateObject("MyTicketsList").AddComponent<MyTicketsList>();
  list.roundLine = text("round");
  list.scannedLine = text("scanned");
  list.waitingLine = text("waiting");
  list.unknownLine = text("unknown");
  list.wonLine = text("won");
  list.noPrizeLine = text("noPrize");
  list.pageLine = text("page");
  list.ranks = Ranks(cfg, "MyTickets.rank" + lang);

  Text& empty =
      kit::Label(scene, "MyTicketsEmpty", &canvas, {60, 400, 600, 200}, text("empty"), 30, kMuted);
  list.emptyText = &empty;

  // The boxes are built at the list's top; the list moves them where their page puts them.
  const float left = 24, width = kCanvasWidth - 48;
  for (size_t k = 0; k < MyTicketsList::kSlots; ++k) {
    const std::string n = "TicketSlot" + std::to_string(k + 1);
    MyTicketsList::Slot& slot = list.slots[k];
    const float top = list.listTop;
    // Records the y from which all the rects of this box are computed. It has to match them, since
    // it tells where the box's contents were laid out.
    slot.top = top;
    Object& box = kit::Panel(scene, n, &canvas, {left, top, width, 400}, kSlotBox);
    slot.box = &box;
    Text& title = kit::Label(scene, n + "Title", &box, {left + 24, top + 8, 480, 44}, "", 30, kInk);
    title.align = TextAlign::Left;
    slot.title = &title;
    Text& scanned =
        kit::Label(scene, n + "Scanned", &box, {left + 24, top + 52, 480, 34}, "", 24, kMuted);
    scanned.align = TextAlign::Left;
    slot.scanned = &scanned;
    Text* removeLabel = nullptr;
    Button& remove =
        kit::ButtonNode(scene, n + "Remove", &box, {left + width - 164, top + 6, 150, 84},
                        {0.55f, 0.55f, 0.60f, 1}, "", 26, &removeLabel);
    removeLabel->SetText(text("remove"));
    slot.removeButton = &remove.object();
    // The button holds its slot's index and not a ticket, so one button serves whatever ticket its
    // box is showing. The reference is checked on each press, and a press after the list is gone
    // does nothing.
    remove.AddListener([ref = Ref<MyTicketsList>(&list), k] {
      if (MyTicketsList* l = ref.Get()) l->AskRemove(k);
    });
    Text& status =
        kit::Label(scene, n + "Status", &box, {left + 24, top + list.headerHeight, width - 48, 36},
                   "", 24, kAccent);
    status.align = TextAlign::Left;
    slot.status = &status;
    // Rows are stacked below the header and the status line, using the heights held by the list:
    // the third game starts two rowHeights below the first. In the first slot its row is named
    // "TicketSlot1GameC".
    for (size_t g = 0; g < slot.rows.size(); ++g)
      slot.rows[g] = BuildGameRow(
          scene, n + "Game" + std::string(1, static_cast<char>('A' + g)), box, left + 18,
          top + list.headerHeight + list.statusHeight + list.rowHeight * static_cast<float>(g),
          width - 30);
    // All boxes are built at the same place and without a ticket's text, so they stay hidden until
    // the list has something to put in them.
    box.SetActive(false);
  }

  // The pages and the way back, in the bar at the bottom.
  kit::Panel(scene, "MyTicketsBar", &canvas, {0, 1100, kCanvasWidth, 180}, kHeader);
  Text* prevLabel = nullptr;
  Button& prev = kit::ButtonNode(scene, "MyTicketsPrev", &canvas, {24, 1120, 150, 84}, kPrimary, "",
                                 30, &prevLabel);
  prevLabel->SetText("◀");
  list.prevButton = &prev.object();
  kit::Bind(prev, list, &MyTicketsList::PrevPage);
  list.pageText =
      &kit::Label(scene, "MyTicketsPage", &canvas, {180, 1120, 120, 84}, "", 28, kOnDark);
  Text* nextLabel = nullptr;
  Button& next = kit::ButtonNode(scene, "MyTicketsNext", &canvas, {306, 1120, 150, 84}, kPrimary,
                                 "", 30, &nextLabel);
  nextLabel->SetText("▶");
  list.nextButton = &next.object();
  kit::Bind(next, list, &MyTicketsList::NextPage);
  Text* backLabel = nullptr;
  Button& back = kit::ButtonNode(scene, "MyTicketsBack", &canvas, {476, 1120, 220, 84}, kAccent, "",
                                 30, &backLabel);
  backLabel->SetText(text("back"));
  kit::Bind(back, list, &MyTicketsList::Back);

  // The question before a ticket goes: modal, over everything.
  Object& ask =
      kit::Panel(scene, "RemoveTicketQuestion", &canvas, {0, 0, kCanvasWidth, kCanvasHeight}, kDim);
  kit::Panel(scene, "RemoveTicketBox", &ask, {90, 470, 540, 320}, kBox);
  kit::Label(scene, "RemoveTicketText", &ask, {120, 500, 480, 130}, text("removeAsk"), 32, kInk);
  Text* yesLabel = nullptr;
  Button& yes = kit::ButtonNode(scene, "RemoveTicketYes", &ask, {120, 670, 230, 84}, kAccent, "",
                                30, &yesLabel);
  yesLabel->SetText(text("removeYes"));
  // Neither answer carries a slot index. AskRemove(k) is the call that names the slot, so it has
  // to come before this one.
  kit::Bind(yes, list, &MyTicketsList::RemoveAsked);
  Text* noLabel = nullptr;
  Button& no = kit::ButtonNode(scene, "RemoveTicketNo", &ask, {370, 670, 230, 84}, kPrimary, "", 30,
                               &noLabel);
  noLabel->SetText(text("removeNo"));
  kit::Bind(no, list, &MyTicketsList::CancelRemove);
  // The box, the text and both answers are children of the dimmed root, so this one switch hides
  // or shows the whole question.
  ask.SetActive(false);
  list.removeQuestion = &ask;
}

void BuildPrizeCard(MainSceneParts& parts) {
  Scene& scene = parts.scene;
  const Config& cfg = parts.config;
  // Built with every load of the main scene; a copy after the first destroys itself.
  Object& root = scene.CreateObject("PrizeTeller");
  PrizeTeller& teller = root.AddComponent<PrizeTeller>();
  // The pointers lead into the teller's own kor and eng fields, so each pass fills one of them in
  // place, from keys such as "Prize.titleKor" and then "Prize.titleEng". With both sets held, the
  // language can be chosen when the card is filled.
  for (const auto& [texts, lang] : {std::pair{&teller.kor, "Kor"}, std::pair{&teller.eng, "Eng"}}) {
    const std::string l = lang;
    texts->title = cfg.GetString("Prize.title" + l);
    texts->won = cfg.GetString("Prize.won" + l);
    texts->noPrize = cfg.GetString("Prize.noPrize" + l);
    texts->notifyWon = cfg.GetString("Prize.notifyWon" + l);
    texts->notifyNoPrize = cfg.GetString("Prize.notifyNoPrize" + l);
    texts->ranks = Ranks(cfg, "Prize.rank" + l);
  }
  const std::string lang = kit::LanguageSuffix(scene.engine());

  // The card hangs on the teller's object and not on the main scene's canvas, so it lives as long
  // as the teller does.
  Object& card = kit::Panel(scene, "PrizeCardUI", &root, {0, 0, kCanvasWidth, kCanvasHeight}, kDim);
  kit::Panel(scene, "PrizeCardBox", &card, {24, 250, 672, 760}, kBox);
  kit::Panel(scene, "PrizeCardBand", &card, {24, 250, 672, 110}, kHeader);
  teller.title = &kit::Label(scene, "PrizeCardTitle", &card, {44, 270, 632, 70}, "", 38, kOnDark);
  teller.summary =
      &kit::Label(scene, "PrizeCardSummary", &card, {44, 380, 632, 70}, "", 36, kAccent);
  // Rows are 72 px apart. A ring spans from 3 px above its row's y to 61 px below it, which leaves
  // 8 px between the rings of two games.
  for (size_t g = 0; g < teller.rows.size(); ++g)
    teller.rows[g] =
        BuildGameRow(scene, "PrizeCardGame" + std::string(1, static_cast<char>('A' + g)), card, 44,
                     470 + 72 * static_cast<float>(g), 632);
  Text* ticketsLabel = nullptr;
  Button& tickets = kit::ButtonNode(scene, "PrizeCardTicketsButton", &card, {54, 890, 300, 90},
                                    kPrimary, "", 30, &ticketsLabel);
  ticketsLabel->SetText(cfg.GetString("Prize.myTickets" + lang));
  kit::Bind(tickets, teller, &PrizeTeller::OpenMyTickets);
  Text* closeLabel = nullptr;
  Button& close = kit::ButtonNode(scene, "PrizeCardCloseButton", &card, {366, 890, 300, 90},
                                  kAccent, "", 30, &closeLabel);
  closeLabel->SetText(cfg.GetString("Prize.close" + lang));
  kit::Bind(close, teller, &PrizeTeller::CloseCard);
  // Only the card is hidden. The root stays active, so the teller on it is not switched off along
  // with its picture.
  card.SetActive(false);
  teller.card = &card;
}

}  // namespace brim
