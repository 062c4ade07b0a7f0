// The ticket wallet as a player uses it: tickets read by the scanner from picture files
// are kept once each, listed in "My Tickets" newest first with their results or the round
// they wait for, removed after a question; and when the results feed (a server the test
// starts on 127.0.0.1) brings a kept ticket's round, its prize is told once: a line, a
// card, and a notification when the game is not in front.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/desktop/DesktopCamera.h"
#include "platform/store/SqliteStore.h"
#include "state/DrawHistory.h"
#include "support/FeedServer.h"
#include "support/GameHarness.h"
#include "support/TicketPictures.h"
#include "ticket/TicketPayload.h"
#include "ticket/TicketWallet.h"

namespace brim {
namespace {

// Round 1200 of the shipped table: 1 2 4 16 20 32, bonus 45.
const std::string kTicket1200 = MakeTicketPayload(1200, {{1, 2, 4, 16, 20, 45}});
// Round 1252, not shipped (drawn 2026-11-28): 5 11 22 30 36 44, bonus 7 in the feed below.
const std::string kTicket1252 = MakeTicketPayload(
    1252, {{5, 11, 22, 1, 2, 3}, {5, 11, 22, 30, 36, 7}, {1, 2, 3, 4, 6, 8}}, "9876543210");
const std::string kFeed1252 = test::FeedText({"1252,2026-11-28,5,11,22,30,36,44,7"});

class TicketWalletTest : public ::testing::Test {
 protected:
  // The camera shows these codes one picture each, in order, the last one again and again.
  void ShowCodes(const std::vector<std::string>& codes) {
    for (size_t i = 0; i < codes.size(); ++i)
      ASSERT_TRUE(test::SavePicture(test::TicketFrame(codes[i]),
                                    pictures.path() + "/frame" + std::to_string(10 + i) + ".png"));
    harness.SetCamera(MakeDesktopCamera({pictures.path(), true}));
  }

  void ToMenu(const std::string& language = "ko") {
    harness.device().language = language;
    harness.Boot();
    harness.Step();
    ASSERT_TRUE(harness.ToMenu());
  }

  // Scans until `count` ticket lines were printed.
  bool ScanTickets(size_t count) {
    return harness.StepUntil([&] { return harness.OutputLines("ticket: ").size() >= count; }, 600);
  }

  std::vector<KeptTicket> Kept() { return TicketWallet::Load(harness.store()); }

  test::GameHarness harness;
  test::TempDir pictures;
};

TEST_F(TicketWalletTest, EveryTicketReadIsKeptOnceAndListedNewestFirst) {
  ShowCodes({kTicket1200, kTicket1252});
  ToMenu();
  ASSERT_TRUE(harness.Press("TicketCheckButton"));
  harness.Step(2);
  ASSERT_TRUE(ScanTickets(1));
  harness.device().utcMicros += 60 * 1000000LL;
  // The second picture is shown from then on and stays in view; a second visit of the
  // scanner reads the pictures again.
  ASSERT_TRUE(ScanTickets(2));
  harness.Advance(6.0);
  ASSERT_TRUE(harness.Press("BackToMainButton"));
  harness.Step(2);
  ASSERT_TRUE(harness.ToMenu());
  ASSERT_TRUE(harness.Press("TicketCheckButton"));
  harness.Step(2);
  ASSERT_TRUE(ScanTickets(3));
  const std::vector<std::string> lines = harness.OutputLines("ticket: ");
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "ticket: round 1252 waiting for its draw on 2026-11-28 | A 5 11 22 1 2 3 | "
                      "B 5 11 22 30 36 7 | C 1 2 3 4 6 8"),
            lines.end());
  std::vector<KeptTicket> kept = Kept();
  ASSERT_EQ(kept.size(), 2u) << "a ticket read again is kept once";
  EXPECT_EQ(kept[0].round, 1252);
  EXPECT_EQ(kept[0].games.size(), 3u);
  EXPECT_FALSE(kept[0].told);
  EXPECT_EQ(kept[1].round, 1200);
  EXPECT_TRUE(kept[1].told) << "the scanner showed its result";

  // From the scanner to the list, and back.
  ASSERT_TRUE(harness.Press("MyTicketsButton"));
  harness.Step(2);
  EXPECT_EQ(harness.TextOf("TicketSlot1Title"), "제 1252회 · 2026-11-28 추첨");
  EXPECT_EQ(harness.TextOf("TicketSlot1Status"), "제 1252회 추첨(2026-11-28)을 기다리고 있어요");
  EXPECT_EQ(harness.TextOf("TicketSlot1GameBBall5Number"), "36");
  EXPECT_EQ(harness.TextOf("TicketSlot1GameBRank"), "");
  EXPECT_FALSE(harness.IsActive("TicketSlot1GameDBall1"))
      << "a ticket of three games shows three rows";
  EXPECT_EQ(harness.TextOf("TicketSlot2Title"), "제 1200회 · 2025-11-29 추첨");
  EXPECT_EQ(harness.TextOf("TicketSlot2Status"), "2등 당첨!");
  EXPECT_EQ(harness.TextOf("TicketSlot2GameARank"), "2등");
  for (int b = 1; b <= 6; ++b)
    EXPECT_TRUE(harness.IsActive("TicketSlot2GameABall" + std::to_string(b) + "Mark")) << b;
  EXPECT_EQ(harness.TextOf("TicketSlot2Scanned"), "2026-01-01 00:00에 스캔");
  EXPECT_FALSE(harness.IsActive("TicketSlot3"));
  ASSERT_TRUE(harness.Press("MyTicketsBack"));
  harness.Step(2);
  EXPECT_NE(harness.engine().Find("BarCodeReader"), nullptr);
}

TEST_F(TicketWalletTest, ATicketIsRemovedAfterTheQuestionAndTheListPagesThroughMany) {
  // Seven one-game tickets of past rounds: three a page.
  std::vector<KeptTicket> many;
  for (int i = 0; i < 7; ++i) {
    KeptTicket t;
    t.id = TicketWallet::TicketId("ticket " + std::to_string(i));
    t.round = 1240 + i;
    t.games = {{'A', {1, 2, 3, 4, 5, 6}}};
    t.scannedUtcMicros = 1767225600LL * 1000000 + i;
    t.told = true;
    ASSERT_EQ(TicketWallet::Add(harness.store(), t), TicketWallet::AddResult::Added);
  }
  ToMenu("en");
  ASSERT_TRUE(harness.Press("MyTicketsMenuButton"));
  harness.Step(2);
  EXPECT_EQ(harness.TextOf("MyTicketsPage"), "1 / 3");
  EXPECT_EQ(harness.TextOf("TicketSlot1Title"), "Round 1246 · drawn 2026-10-17");
  EXPECT_FALSE(harness.IsActive("MyTicketsPrev"));
  ASSERT_TRUE(harness.Press("MyTicketsNext"));
  ASSERT_TRUE(harness.Press("MyTicketsNext"));
  EXPECT_EQ(harness.TextOf("MyTicketsPage"), "3 / 3");
  EXPECT_EQ(harness.TextOf("TicketSlot1Title"), "Round 1240 · drawn 2026-09-05");
  EXPECT_FALSE(harness.IsActive("TicketSlot2"));
  EXPECT_FALSE(harness.IsActive("MyTicketsNext"));

  // "No" keeps it; "Remove" takes it out of the store at once.
  ASSERT_TRUE(harness.Press("TicketSlot1Remove"));
  EXPECT_TRUE(harness.IsActive("RemoveTicketQuestion"));
  EXPECT_FALSE(harness.Press("MyTicketsPrev")) << "the question is modal";
  ASSERT_TRUE(harness.Press("RemoveTicketNo"));
  EXPECT_EQ(Kept().size(), 7u);
  ASSERT_TRUE(harness.Press("TicketSlot1Remove"));
  ASSERT_TRUE(harness.Press("RemoveTicketYes"));
  const std::vector<KeptTicket> kept = Kept();
  ASSERT_EQ(kept.size(), 6u);
  EXPECT_EQ(kept.back().round, 1241);
  EXPECT_EQ(harness.TextOf("MyTicketsPage"), "2 / 2");
  ASSERT_TRUE(harness.Press("MyTicketsBack"));
  harness.Step(2);
  EXPECT_TRUE(harness.IsActive("MyTicketsMenuButton"));
}

TEST_F(TicketWalletTest, TheEmptyWalletSaysHowTicketsGetThere) {
  ToMenu("en");
  ASSERT_TRUE(harness.Press("MyTicketsMenuButton"));
  harness.Step(2);
  EXPECT_TRUE(harness.IsActive("MyTicketsEmpty"));
  EXPECT_NE(harness.TextOf("MyTicketsEmpty").find("Scan a ticket"), std::string::npos);
  EXPECT_FALSE(harness.IsActive("TicketSlot1"));
  EXPECT_EQ(harness.TextOf("MyTicketsPage"), "");
}

TEST_F(TicketWalletTest, ThePrizeIsToldOnceWhenTheResultArrives) {
  ShowCodes({kTicket1252});
  ToMenu();
  ASSERT_TRUE(harness.Press("TicketCheckButton"));
  harness.Step(2);
  ASSERT_TRUE(ScanTickets(1));
  ASSERT_EQ(Kept().size(), 1u);

  test::FeedServer server;
  server.Set(test::FeedServer::Mode::Serve, kFeed1252);
  harness.UseResultsFeed(server.url());
  harness.device().language = "en";
  harness.ClearOutput();
  harness.Boot();
  harness.Step();
  harness.FinishResults();
  harness.Step(2);
  EXPECT_EQ(harness.OutputLines("results: "),
            std::vector<std::string>{"results: added round 1252 (newest 1252)"});
  EXPECT_EQ(harness.OutputLines("prize: "),
            std::vector<std::string>{"prize: round 1252 | A =5th | B =2nd | C =none"});
  EXPECT_TRUE(Kept()[0].told);
  // The card, over the intro: the round, the best rank, every game with its marks.
  ASSERT_TRUE(harness.IsActive("PrizeCardUI"));
  EXPECT_EQ(harness.TextOf("PrizeCardTitle"), "Round 1252 results");
  EXPECT_EQ(harness.TextOf("PrizeCardSummary"), "Your ticket won 2nd prize!");
  EXPECT_EQ(harness.TextOf("PrizeCardGameARank"), "5th");
  EXPECT_EQ(harness.TextOf("PrizeCardGameBRank"), "2nd");
  EXPECT_EQ(harness.TextOf("PrizeCardGameCRank"), "No prize");
  EXPECT_FALSE(harness.IsActive("PrizeCardGameDBall1"));
  EXPECT_TRUE(harness.IsActive("PrizeCardGameBBall6Mark"));
  EXPECT_FALSE(harness.IsActive("PrizeCardGameABall4Mark"));
  EXPECT_TRUE(harness.notifications().pending.empty())
      << "the game is in front: the card is enough";
  // Its way to the list, where the ticket now shows its ranks.
  ASSERT_TRUE(harness.Press("PrizeCardTicketsButton"));
  harness.Step(2);
  EXPECT_FALSE(harness.IsActive("PrizeCardUI"));
  EXPECT_EQ(harness.TextOf("TicketSlot1Status"), "Won 2nd prize!");
  EXPECT_EQ(harness.TextOf("TicketSlot1GameARank"), "5th");

  // Never again: not at the next start, not at the next fetch.
  harness.ClearOutput();
  harness.Boot();
  harness.Step();
  harness.FinishResults();
  harness.Step(3);
  EXPECT_EQ(harness.OutputLines("results: "),
            std::vector<std::string>{"results: up to date (newest 1252)"});
  EXPECT_TRUE(harness.OutputLines("prize: ").empty());
  EXPECT_FALSE(harness.IsActive("PrizeCardUI"));
}

TEST_F(TicketWalletTest, AwayFromTheGameANotificationTellsThePrize) {
  KeptTicket t;
  t.id = TicketWallet::TicketId(kTicket1252);
  t.round = 1252;
  t.games = {{'A', {5, 11, 22, 1, 2, 3}}};
  ASSERT_EQ(TicketWallet::Add(harness.store(), t), TicketWallet::AddResult::Added);
  test::FeedServer server;
  server.Set(test::FeedServer::Mode::Serve, kFeed1252);
  server.Hold(true);  // the result lands once the player has left the game
  harness.UseResultsFeed(server.url());
  ToMenu("ko");
  harness.engine().Pause(true);
  harness.Step();
  server.Hold(false);
  harness.FinishResults();
  harness.Step(2);
  EXPECT_EQ(harness.OutputLines("prize: "), std::vector<std::string>{"prize: round 1252 | A =5th"});
  EXPECT_NE(
      harness.Output().find("notify: \"Brimvale\" in 0 s: 제1252회: 내 복권이 5등에 당첨되었어요"),
      std::string::npos)
      << harness.Output();
  EXPECT_FALSE(harness.IsActive("PrizeCardUI")) << "no card while the game is away";
  harness.engine().Pause(false);
  harness.Step(2);
  EXPECT_TRUE(harness.IsActive("PrizeCardUI")) << "the card waits for the player's return";
  EXPECT_EQ(harness.TextOf("PrizeCardSummary"), "축하해요! 5등 당첨이에요");
  ASSERT_TRUE(harness.Press("PrizeCardCloseButton"));
  EXPECT_FALSE(harness.IsActive("PrizeCardUI"));
}

TEST_F(TicketWalletTest, AResultKeptBeforeTheTellingIsToldAtTheNextStart) {
  // A run kept round 1252 and ended before its prize was told (killed, say).
  KeptTicket t;
  t.id = TicketWallet::TicketId(kTicket1252);
  t.round = 1252;
  t.games = {{'A', {5, 11, 22, 30, 36, 44}}};
  ASSERT_EQ(TicketWallet::Add(harness.store(), t), TicketWallet::AddResult::Added);
  std::ofstream(harness.dataDir() + "/results.csv") << kFeed1252;
  harness.device().language = "en";
  harness.Boot();
  harness.Step(2);
  EXPECT_EQ(harness.OutputLines("prize: "), std::vector<std::string>{"prize: round 1252 | A =1st"});
  harness.ClearOutput();
  harness.Boot();
  harness.Step(2);
  EXPECT_TRUE(harness.OutputLines("prize: ").empty());
}

TEST(TicketWalletCodingTest, StoredTextRoundTripsAndBadLinesAreLeftOut) {
  KeptTicket t;
  t.id = TicketWallet::TicketId("x");
  t.round = 1252;
  t.games = {{'A', {1, 2, 3, 4, 5, 6}}, {'C', {7, 8, 9, 10, 11, 45}}};
  t.scannedUtcMicros = 1767225600123456;
  const std::string good = TicketWallet::Encode({t});
  const std::vector<KeptTicket> back = TicketWallet::Decode(good);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].id, t.id);
  EXPECT_EQ(back[0].games[1].letter, 'C');
  EXPECT_EQ(back[0].games[1].numbers, t.games[1].numbers);
  EXPECT_EQ(back[0].scannedUtcMicros, t.scannedUtcMicros);
  for (const std::string& bad :
       {std::string("zz 1252 0 0 A:01-02-03-04-05-06"), t.id + " 0 0 0 A:01-02-03-04-05-06",
        t.id + " 1252 0 2 A:01-02-03-04-05-06", t.id + " 1252 0 0 F:01-02-03-04-05-06",
        t.id + " 1252 0 0 A:01-02-03-04-05", t.id + " 1252 0 0",
        good.substr(0, good.size() - 1) + "\n" + good}) {
    size_t badLines = 0;
    const std::vector<KeptTicket> read = TicketWallet::Decode(bad + "\n", &badLines);
    EXPECT_EQ(badLines, 1u) << bad;
  }
}

// Copies of the game keeping tickets at the same time, each through its own connection to
// the one store file: every ticket is kept once, none is lost to another copy's write.
TEST(TicketWalletConcurrencyTest, CopiesKeepingTicketsAtOnceLoseNone) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() /
      ("brim-wallet-" + std::to_string(::getpid()) + "-" +
       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  fs::create_directories(dir);
  const std::string path = (dir / "prefs.sqlite3").string();
  { ASSERT_TRUE(SqliteStore::Open(path)); }
  constexpr int kCopies = 4, kEach = 25;
  std::vector<std::thread> copies;
  std::atomic<int> failed{0};
  for (int c = 0; c < kCopies; ++c)
    copies.emplace_back([&, c] {
      std::unique_ptr<SqliteStore> store = SqliteStore::Open(path);
      if (!store) return void(++failed);
      for (int i = 0; i < kEach; ++i) {
        KeptTicket t;
        t.id = TicketWallet::TicketId("copy " + std::to_string(c) + " ticket " + std::to_string(i));
        t.round = 1200;
        t.games = {{'A', {1, 2, 3, 4, 5, 6}}};
        t.scannedUtcMicros = 1767225600000000 + c * 1000 + i;
        // A copy the store keeps waiting past its busy timeout is refused and says so; it
        // tries again, as a player scanning again would. What counts is that no ticket
        // another copy kept is lost.
        TicketWallet::AddResult result = TicketWallet::AddResult::Failed;
        for (int attempt = 0; attempt < 10 && result == TicketWallet::AddResult::Failed; ++attempt)
          result = TicketWallet::Add(*store, t);
        if (result != TicketWallet::AddResult::Added) ++failed;
      }
    });
  for (std::thread& t : copies) t.join();
  EXPECT_EQ(failed.load(), 0);
  std::unique_ptr<SqliteStore> store = SqliteStore::Open(path);
  ASSERT_TRUE(store);
  EXPECT_EQ(TicketWallet::Load(*store).size(), static_cast<size_t>(kCopies * kEach));
  store.reset();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace brim
