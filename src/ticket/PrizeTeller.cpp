/*
 * Turns newly known draw results into cards and notifications. When the history version changes,
 * Update calls TellNow, which takes the news the wallet has just marked as told and queues it.
 * ShowNext later moves one item at a time from the queue to the card, once the game is running and
 * the previous card is closed. News that arrives while the engine is paused also goes out as a
 * notification, and its card still waits in the queue.
 */
#include "ticket/PrizeTeller.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/device/Device.h"
#include "platform/notify/LocalNotifications.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Widgets.h"
#include "state/DrawHistory.h"
#include "state/LocalizeManager.h"
#include "ticket/MyTicketsList.h"

namespace brim {

namespace {
constexpr Color kGold{0.95f, 0.70f, 0.10f, 1};

// The search resumes behind the inserted value, so a value that contains the key itself cannot
// make the loop endless.
std::string Fill(std::string text, const std::string& key, const std::string& value) {
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
    text.replace(at, key.size(), value);
  return text;
}
}  // namespace

void PrizeTeller::Awake() { RegisterOrLeave(*this); }

bool PrizeTeller::Korean() const {
  const Device* device = engine().services().device;
  return device && IsKorean(LocalizeManager::CodeFor(device->Language()));
}

void PrizeTeller::Update() {
  if (!registered_) return;
  // With an empty history TellNow returns before setting checked_, so the attempt repeats each
  // frame until past draws are loaded.
  if (!checked_ || DrawHistory::Shared().version() != historyVersion_) TellNow();
  if (engine().paused() || queue_.empty()) return;
  if (Object* c = card.Get(); c && !c->activeSelf()) ShowNext();
}

void PrizeTeller::TellNow() {
  const DrawHistory& history = DrawHistory::Shared();
  // Nothing is known before the past draws are loaded (the first frame's start-up).
  if (history.draws().empty()) return;
  // Recorded before the store is used, so a refused write is not retried every frame; the next
  // attempt comes with a new history version or a direct call.
  checked_ = true;
  historyVersion_ = history.version();
  Services& services = engine().services();
  if (!services.store) return;
  const Texts& t = Korean() ? kor : eng;
  for (PrizeNews& news : TakePrizeNews(*services.store, history)) {
    Log::Info("prize: round " + std::to_string(news.ticket.round) + " told");
    if (onTold) onTold(news);
    // Away from the game, the notification is what tells the player.
    if (engine().paused() && services.notifications) {
      const std::string best = RankText(t.ranks, news.best);
      const std::string text =
          Fill(Fill(news.best == TicketRank::None ? t.notifyNoPrize : t.notifyWon, "{R}",
                    std::to_string(news.ticket.round)),
               "{P}", best);
      services.notifications->Schedule({0, "Brimvale", text, kGold, SmallIcon::Bell});
    }
    queue_.push_back(std::move(news));
  }
}

// The queue must not be empty here; Update checks that. Outcomes holds one entry per ticket game
// in the same order, so one index serves both.
void PrizeTeller::ShowNext() {
  const PrizeNews news = std::move(queue_.front());
  queue_.pop_front();
  const Texts& t = Korean() ? kor : eng;
  SetLabel(title, Fill(t.title, "{R}", std::to_string(news.ticket.round)));
  SetLabel(summary, news.best == TicketRank::None
                        ? t.noPrize
                        : Fill(t.won, "{P}", RankText(t.ranks, news.best)));
  for (size_t g = 0; g < rows.size(); ++g) {
    if (g < news.ticket.games.size())
      ShowGameRow(rows[g], news.ticket.games[g], &news.outcomes[g], t.ranks);
    else
      HideGameRow(rows[g]);
  }
  if (Object* c = card.Get()) c->SetActive(true);
}

void PrizeTeller::CloseCard() {
  if (Object* c = card.Get()) c->SetActive(false);
}

void PrizeTeller::OpenMyTickets() {
  CloseCard();
  const Scene* scene = engine().activeScene();
  // On the list screen closing the card is enough; opening it again would make the list its own
  // way back.
  if (scene && scene->name() == "MyTickets") return;
  MyTicketsList::Open(engine(), scene ? scene->name() : "main2");
}

}  // namespace brim
