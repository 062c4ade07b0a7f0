/*
 * Stores kept tickets as lines of text under one preference key and works out what they won.
 * Adding, removing and telling prizes follow the same path: inside a store transaction the whole
 * list is loaded, changed and encoded again. TakePrizeNews joins the two halves, matching untold
 * tickets with the draw history and handing out their outcomes after the told flags have been
 * stored. Nothing is cached between calls, so the store remains the one source of the list.
 */
#include "ticket/TicketWallet.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "platform/Log.h"
#include "platform/store/PreferenceStore.h"
#include "state/DrawHistory.h"
#include "state/StoreKeys.h"

namespace brim {

namespace {

// One ticket a line: ID ROUND SCANNED TOLD GAME… with a game as A:01-02-03-04-05-06.
std::string EncodeLine(const KeptTicket& t) {
  // Fields are separated by spaces, so none may contain one. DecodeLine reads them back in this
  // order, and a change to one needs the same change in the other.
  std::string line = t.id + " " + std::to_string(t.round) + " " +
                     std::to_string(t.scannedUtcMicros) + " " + (t.told ? "1" : "0");
  for (const WalletGame& g : t.games) {
    line += " ";
    line += g.letter;
    line += ":";
    for (size_t i = 0; i < 6; ++i) {
      char buf[8];
      // The clamp guarantees two digits per number; a third would break the fixed width of 19
      // characters that DecodeLine requires.
      std::snprintf(buf, sizeof buf, "%02d", static_cast<int>(std::clamp(g.numbers[i], 0, 99)));
      line += (i ? "-" : "") + std::string(buf);
    }
  }
  return line;
}

// The whole string must be used up, so trailing characters, as in "12x", make it fail. Leading
// spaces and a plus sign are refused as well, since from_chars does not skip them.
template <class T>
bool ParseInt(const std::string& s, T& out) {
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

// On false, t may already be partly filled, so the caller has to discard it. A line without games
// is refused too.
bool DecodeLine(const std::string& line, KeptTicket& t) {
  std::istringstream in(line);
  std::string id, round, scanned, told;
  if (!(in >> id >> round >> scanned >> told)) return false;
  if (id.size() != 16 || id.find_first_not_of("0123456789abcdef") != std::string::npos)
    return false;
  if (!ParseInt(round, t.round) || t.round < 1 || !ParseInt(scanned, t.scannedUtcMicros))
    return false;
  if (told != "0" && told != "1") return false;
  t.id = id;
  t.told = told == "1";
  std::string game;
  while (in >> game) {
    // A:01-02-03-04-05-06
    if (game.size() != 19 || game[0] < 'A' || game[0] > 'E' || game[1] != ':') return false;
    WalletGame g;
    g.letter = game[0];
    for (size_t i = 0; i < 6; ++i) {
      // Numbers start at 2, 5, 8, 11, 14 and 17, with a dash after each but the last: for i = 1
      // the digits are at 5 and 6 and the dash at 7.
      const std::string n = game.substr(2 + i * 3, 2);
      if (i < 5 && game[4 + i * 3] != '-') return false;
      if (!ParseInt(n, g.numbers[i])) return false;
    }
    t.games.push_back(g);
  }
  return !t.games.empty();
}

}  // namespace

// Returns exactly one outcome per game, in the ticket's order; PrizeTeller relies on this when it
// indexes both lists together. Marks are set per position, so a repeated number is marked each
// time although RankOf counts it once.
std::vector<GameOutcome> Outcomes(const KeptTicket& ticket, const DrawNumbers& draw) {
  std::vector<GameOutcome> out;
  for (const WalletGame& g : ticket.games) {
    GameOutcome o;
    o.letter = g.letter;
    o.rank = RankOf(g.numbers, draw);
    for (size_t i = 0; i < 6; ++i) {
      const int32_t x = g.numbers[i];
      if (x == 0) continue;
      if (std::find(draw.main.begin(), draw.main.end(), x) != draw.main.end())
        o.marks[i] = 1;
      else if (x == draw.bonus)
        o.marks[i] = 2;
    }
    out.push_back(o);
  }
  return out;
}

std::string TicketWallet::TicketId(const std::string& payload) {
  uint64_t h = 1469598103934665603ull;
  for (const unsigned char c : payload) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char buf[17];
  // Zero padding keeps the length at 16, which DecodeLine demands of an id; the buffer's 17th byte
  // holds the terminator.
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

std::string TicketWallet::Encode(const std::vector<KeptTicket>& tickets) {
  std::string text;
  for (const KeptTicket& t : tickets) text += EncodeLine(t) + "\n";
  return text;
}

std::vector<KeptTicket> TicketWallet::Decode(const std::string& text, size_t* badLines) {
  std::vector<KeptTicket> out;
  size_t bad = 0;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    KeptTicket t;
    // When two lines carry the same id, the first one stays and the later one counts as bad.
    if (DecodeLine(line, t) &&
        std::none_of(out.begin(), out.end(), [&](const KeptTicket& k) { return k.id == t.id; }))
      out.push_back(std::move(t));
    else
      ++bad;
  }
  if (badLines) *badLines = bad;
  return out;
}

std::vector<KeptTicket> TicketWallet::Load(const PreferenceStore& store) {
  size_t bad = 0;
  std::vector<KeptTicket> tickets = Decode(store.GetString(keys::kMyTickets, ""), &bad);
  if (bad)
    Log::Warning("my tickets: " + std::to_string(bad) + " stored lines are not a ticket; left out");
  // Kept in scan order; listed newest first.
  std::stable_sort(tickets.begin(), tickets.end(), [](const KeptTicket& a, const KeptTicket& b) {
    return a.scannedUtcMicros > b.scannedUtcMicros;
  });
  return tickets;
}

// Each change reads the list inside its own write transaction (Update), so two copies of
// the game keeping or removing tickets at the same time neither lose nor double one.
TicketWallet::AddResult TicketWallet::Add(PreferenceStore& store, const KeptTicket& ticket) {
  // Set inside the transaction and read after it. A ticket already kept leaves the batch empty,
  // and a refused transaction yields Failed whatever this says.
  bool alreadyKept = false;
  const bool stored = store.Update([&](const PreferenceStore& now, StoreBatch& batch) {
    std::vector<KeptTicket> tickets = Load(now);
    alreadyKept = std::any_of(tickets.begin(), tickets.end(),
                              [&](const KeptTicket& t) { return t.id == ticket.id; });
    if (alreadyKept) return;
    // Goes to the front so that, with an equal scan time, the later addition is still listed first
    // after the stable sort.
    tickets.insert(tickets.begin(), ticket);
    batch.SetString(keys::kMyTickets, Encode(tickets));
  });
  if (!stored) {
    Log::Error("my tickets: the ticket of round " + std::to_string(ticket.round) +
               " could not be kept");
    return AddResult::Failed;
  }
  return alreadyKept ? AddResult::AlreadyKept : AddResult::Added;
}

bool TicketWallet::Remove(PreferenceStore& store, const std::string& id) {
  const bool stored = store.Update([&](const PreferenceStore& now, StoreBatch& batch) {
    std::vector<KeptTicket> tickets = Load(now);
    const auto it = std::find_if(tickets.begin(), tickets.end(),
                                 [&](const KeptTicket& t) { return t.id == id; });
    if (it == tickets.end()) return;
    tickets.erase(it);
    batch.SetString(keys::kMyTickets, Encode(tickets));
  });
  if (!stored) {
    Log::Error("my tickets: the ticket could not be removed");
    return false;
  }
  return true;
}

// The history keeps the six main numbers first and the bonus at index 6. When the round is
// unknown, out is left untouched.
bool FindDraw(const DrawHistory& history, int32_t round, DrawNumbers& out) {
  const PastDraw* d = history.Find(round);
  if (!d) return false;
  out.round = d->round;
  std::copy(d->numbers.begin(), d->numbers.begin() + 6, out.main.begin());
  out.bonus = d->numbers[6];
  return true;
}

std::vector<PrizeNews> TakePrizeNews(PreferenceStore& store, const DrawHistory& history) {
  // Marked as told inside one transaction, so that of two copies only one tells a ticket.
  std::vector<PrizeNews> news;
  const bool stored = store.Update([&](const PreferenceStore& now, StoreBatch& batch) {
    // Starting from an empty list means a repeated run of this function would not double the news.
    news.clear();
    std::vector<KeptTicket> tickets = TicketWallet::Load(now);
    for (KeptTicket& t : tickets) {
      DrawNumbers draw;
      if (t.told || !FindDraw(history, t.round, draw)) continue;
      // Set before the ticket is copied into the news, so the copy handed out carries the flag as
      // well.
      t.told = true;
      PrizeNews n{t, draw, Outcomes(t, draw), TicketRank::None};
      for (const GameOutcome& o : n.outcomes)
        if (o.rank != TicketRank::None && (n.best == TicketRank::None || o.rank < n.best))
          n.best = o.rank;
      news.push_back(std::move(n));
    }
    if (!news.empty()) batch.SetString(keys::kMyTickets, TicketWallet::Encode(tickets));
  });
  if (news.empty()) return news;
  // Oldest scan first, as they were bought.
  std::reverse(news.begin(), news.end());
  // Without the stored flags the same tickets would come up again, so the collected news is
  // dropped here instead of being told now and once more later.
  if (!stored) {
    Log::Error("my tickets: the prizes of " + std::to_string(news.size()) +
               " tickets could not be marked as told; told at the next try");
    return {};
  }
  return news;
}

std::string PrizeLine(const PrizeNews& news) {
  std::string line = "prize: round " + std::to_string(news.ticket.round);
  for (const GameOutcome& o : news.outcomes)
    line += std::string(" | ") + o.letter + " =" + RankName(o.rank);
  return line;
}

}  // namespace brim
