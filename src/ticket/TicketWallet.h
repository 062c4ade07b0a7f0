// TicketWallet: the tickets the scanner has read, kept in the preference store under one
// key (keys::kMyTickets, "MyTickets"), one transaction per change (a ticket added, a ticket
// removed, tickets told their prize). A ticket is known by a digest of its whole QR text, so
// reading the same ticket again keeps it once, while two tickets of the same numbers stay two.
//
// Also the prize news: once the result of a kept ticket's round is known, the ticket's
// ranks are told once (TakePrizeNews marks it told in the same transaction that hands
// the news out).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ticket/TicketPayload.h"

namespace brim {

class PreferenceStore;
class DrawHistory;

struct WalletGame {
  char letter = 'A';                 // A … E, its row on the ticket
  std::array<int32_t, 6> numbers{};  // as printed
};

struct KeptTicket {
  std::string id;  // 16 hex digits: the digest of the QR text
  int32_t round = 0;
  std::vector<WalletGame> games;  // the games that hold numbers
  int64_t scannedUtcMicros = 0;
  bool told = false;  // its prize was told (or shown by the scanner)
};

// One game's outcome against its round's draw.
struct GameOutcome {
  char letter = 'A';
  TicketRank rank = TicketRank::None;
  std::array<int, 6> marks{};  // per number: 0 none, 1 a main number, 2 the bonus
};
std::vector<GameOutcome> Outcomes(const KeptTicket& ticket, const DrawNumbers& draw);

class TicketWallet {
 public:
  enum class AddResult { Added, AlreadyKept, Failed };

  // The digest of a ticket's QR text (FNV-1a, 64 bits, as 16 hex digits).
  static std::string TicketId(const std::string& payload);

  // Every kept ticket, newest scan first. Lines that cannot be read are skipped with a
  // warning (and dropped at the next change).
  static std::vector<KeptTicket> Load(const PreferenceStore& store);
  static AddResult Add(PreferenceStore& store, const KeptTicket& ticket);
  // False when the store refused (the ticket stays); true also when it was not kept.
  static bool Remove(PreferenceStore& store, const std::string& id);

  // The text the store keeps for `tickets` and back (exposed for tests).
  static std::string Encode(const std::vector<KeptTicket>& tickets);
  static std::vector<KeptTicket> Decode(const std::string& text, size_t* badLines = nullptr);
};

struct PrizeNews {
  KeptTicket ticket;
  DrawNumbers draw;
  std::vector<GameOutcome> outcomes;
  TicketRank best = TicketRank::None;  // the highest rank of its games
};

// The kept tickets not yet told whose round `history` now knows, marked told in one
// transaction. Nothing (and nothing marked) when the store refused: the news waits for
// the next try instead of being told twice.
std::vector<PrizeNews> TakePrizeNews(PreferenceStore& store, const DrawHistory& history);

// "prize: round 1253 | A =5th | B =2nd": every game of the ticket with its rank.
std::string PrizeLine(const PrizeNews& news);
// The draw of a past round in the ticket check's form; false when it is not known.
bool FindDraw(const DrawHistory& history, int32_t round, DrawNumbers& out);

}  // namespace brim
