#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "numbers/NumbersManager.h"
#include "platform/Object.h"
#include "platform/ui/Widgets.h"
#include "state/DrawnNumbers.h"
#include "support/GameHarness.h"
#include "support/OtherConnection.h"

namespace brim {
namespace {

// The draw screen as a finished draw leaves it: `drawn` (the numbers the exit check
// recorded, in order) handed to the save, and the save button shown.
void ShowDrawn(test::GameHarness& h, const std::vector<int32_t>& drawn) {
  DrawnNumbers set;
  for (const int32_t n : drawn) set.Add(n);
  h.Find("SaveNumbersButton")->GetComponent<NumbersManager>()->drawn = set;
  h.Find("DrawScreen")->SetActive(true);
  h.Find("SaveNumbersButton")->SetActive(true);
  h.Step();
}

// Saving and listing the ten saved sets through the main scene's buttons.
class NumbersManagerTest : public ::testing::Test {
 protected:
  // A failed assertion here is fatal, and gtest then skips the test body, so the tests can rely on
  // the menu being open.
  void SetUp() override {
    harness.Boot();
    harness.Step();
    ASSERT_TRUE(harness.ToMenu());
  }

  // Fewer than seven numbers: a draw not finished.
  void ShowDraw(const std::vector<int32_t>& drawn) { ShowDrawn(harness, drawn); }

  // Draw n: six distinct numbers that tell the draws apart, and a bonus.
  static std::vector<int32_t> DrawNumber(int n) {
    std::vector<int32_t> seven;
    for (int i = 0; i < 7; ++i) seven.push_back((n + 7 * i) % 45 + 1);
    return seven;
  }
  static std::string SavedText(int n) {
    const auto seven = DrawNumber(n);
    std::string s = std::to_string(seven[0]);
    for (int i = 1; i < 6; ++i) s += " " + std::to_string(seven[i]);
    return s;
  }

  // Plays out one save of draw n: the save button, then closing the message.
  void SaveDraw(int n) {
    // The assertions in this helper return from the helper only; the calling test goes on and
    // fails at its own checks as well.
    ShowDraw(DrawNumber(n));
    ASSERT_TRUE(harness.Press("SaveNumbersButton"));
    ASSERT_TRUE(harness.Press("SaveSuccessCloseButton"));
    harness.Step();
  }

  std::string Slot(int k) {
    // The default tells a key that does not exist from one that holds an empty text; both would
    // read as "" otherwise.
    return harness.store().GetString("Numbers_" + std::to_string(k), "<missing>");
  }
  // The default lies outside the valid 0 to 10, so a missing index cannot pass for a real one.
  int Index() { return harness.store().GetInt("Index", -99); }

  test::GameHarness harness;
};

TEST_F(NumbersManagerTest, FirstSaveFillsSlotOneAndShowsTheMessageInsteadOfTheSaveButton) {
  ShowDraw({7, 23, 1, 45, 12, 30, 9});
  harness.audio().ClearPlayed();
  ASSERT_TRUE(harness.Press("SaveNumbersButton"));

  EXPECT_EQ(Slot(1), "7 23 1 45 12 30");
  EXPECT_EQ(Index(), 1);
  for (int k = 2; k <= 10; ++k) EXPECT_EQ(Slot(k), "") << k;  // written back empty
  EXPECT_EQ(harness.audio().PlayedNames(), std::vector<std::string>{"save"});
  EXPECT_TRUE(harness.IsActive("SaveSuccessMsg"));
  EXPECT_EQ(harness.TextOf("SaveSuccessMsgText"), "Your numbers are saved!");
  EXPECT_FALSE(harness.IsActive("SaveNumbersButton"));

  ASSERT_TRUE(harness.Press("SaveSuccessCloseButton"));
  EXPECT_FALSE(harness.IsActive("SaveSuccessMsg"));
  EXPECT_TRUE(harness.IsActive("SaveNumbersButton"));
}

TEST_F(NumbersManagerTest, SlotsFillInOrderAndEachSaveAfterTheTenthDropsTheOldest) {
  for (int n = 1; n <= 10; ++n) SaveDraw(n);
  EXPECT_EQ(Index(), 10);
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(Slot(k), SavedText(k)) << k;

  // With ten slots full the sets move down by one: slot 1 takes draw 2 and slot 10 the new draw
  // 11, while the index stays at 10 instead of growing.
  SaveDraw(11);
  EXPECT_EQ(Index(), 10);
  EXPECT_EQ(Slot(1), SavedText(2));
  EXPECT_EQ(Slot(10), SavedText(11));

  SaveDraw(12);
  EXPECT_EQ(Index(), 10);
  // Two saves past the tenth shift by two, so slot 1 holds draw 3 and slot 10 holds draw 12.
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(Slot(k), SavedText(k + 2)) << k;
  EXPECT_EQ(harness.audio().Count("save"), 12);
}

TEST_F(NumbersManagerTest, SavedTextIsTheSixMainNumbersJoinedBySingleSpaces) {
  struct Case {
    std::vector<int32_t> shown;
    const char* saved;
  };
  const Case cases[] = {
      {{7, 23, 1, 45, 12, 30, 9}, "7 23 1 45 12 30"},  // drawn order, not sorted
      {{45, 44, 43, 42, 41, 40, 1}, "45 44 43 42 41 40"},
      {{1, 2, 3, 4, 5, 6, 7}, "1 2 3 4 5 6"},
  };
  int slot = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    ShowDraw(c.shown);
    ASSERT_TRUE(harness.Press("SaveNumbersButton"));
    ASSERT_TRUE(harness.Press("SaveSuccessCloseButton"));
    EXPECT_EQ(Slot(++slot), c.saved);
  }
}

// The slots only show the numbers: what is saved is the set the exit check handed over,
// whatever the texts on the screen say.
TEST_F(NumbersManagerTest, TheSaveKeepsTheDrawnSetNotTheTextsOnTheScreen) {
  ShowDraw({7, 23, 1, 45, 12, 30, 9});
  for (int i = 1; i <= 7; ++i)
    harness.Find("FinalNumber" + std::to_string(i))->GetComponent<Text>()->SetText(" ");
  ASSERT_TRUE(harness.Press("SaveNumbersButton"));
  EXPECT_EQ(Slot(1), "7 23 1 45 12 30");
  EXPECT_EQ(Index(), 1);
}

TEST_F(NumbersManagerTest, ASetThatIsNotSixBallNumbersIsRefusedWithAToast) {
  const struct {
    std::vector<int32_t> shown;
    std::string logged;
  } cases[] = {
      {{}, "no drawn set to save (0 of 7 balls drawn)"},  // after a reset
      {{7, 23, 1, 45, 12, 30}, "(6 of 7 balls drawn)"},   // the bonus still to come
      {{7, 23, 1, 45, 12, 0, 9}, "ball 0 out of 1..45"},
      {{7, 46, 1, 45, 12, 30, 9}, "ball 46 out of 1..45"},
      {{7, 23, 1, 45, 23, 30, 9}, "ball 23 twice"},
      {{7, 23, 1, 45, 12, 30, 7}, "bonus 7 is among the main numbers"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    ShowDraw(c.shown);
    harness.audio().ClearPlayed();
    harness.ClearOutput();
    ASSERT_TRUE(harness.Press("SaveNumbersButton"));
    EXPECT_FALSE(harness.store().HasKey("Numbers_1"));
    EXPECT_FALSE(harness.store().HasKey("Index"));
    EXPECT_TRUE(harness.audio().played().empty());
    EXPECT_FALSE(harness.IsActive("SaveSuccessMsg"));
    EXPECT_TRUE(harness.IsActive("SaveNumbersButton"));
    EXPECT_TRUE(harness.log().Contains(LogLevel::Error, c.logged));
    EXPECT_EQ(harness.OutputLines("toast: There is no drawn set to save.").size(), 1u);
    harness.Advance(1.1);  // the toast goes
  }
  harness.device().language = "ko";
  harness.Boot();
  harness.Step();
  ASSERT_TRUE(harness.ToMenu());
  ShowDraw(cases[0].shown);
  harness.ClearOutput();
  ASSERT_TRUE(harness.Press("SaveNumbersButton"));
  EXPECT_EQ(harness.OutputLines("toast: 저장할 추첨 번호가 없어요.").size(), 1u);
}

// "Clear All" asks first, in a modal question: the list under it takes no touch, and
// cancelling keeps every set.
TEST_F(NumbersManagerTest, ClearAllAsksFirstAndCancelKeepsTheSets) {
  for (int n = 1; n <= 2; ++n) SaveDraw(n);
  ASSERT_TRUE(harness.Press("CommonButton2"));
  ASSERT_TRUE(harness.Press("RecordNumbersClearButton"));
  EXPECT_TRUE(harness.IsActive("RecordClearConfirmUI"));
  EXPECT_EQ(Slot(1), SavedText(1));
  // The button is on screen, but the question above it takes the touch, so this press has to fail.
  EXPECT_FALSE(harness.Press("RecordNumbersCloseButton"));
  ASSERT_TRUE(harness.Press("RecordClearCancelButton"));
  EXPECT_FALSE(harness.IsActive("RecordClearConfirmUI"));
  EXPECT_EQ(Index(), 2);
  EXPECT_EQ(Slot(1), SavedText(1));
  EXPECT_EQ(harness.TextOf("RecordNumbers2"), SavedText(2));
  ASSERT_TRUE(harness.Press("RecordNumbersCloseButton"));
}

TEST_F(NumbersManagerTest, ClearAllWritesBlanksAndTheNextSaveGoesToSlotOne) {
  for (int n = 1; n <= 3; ++n) SaveDraw(n);
  ASSERT_TRUE(harness.Press("CommonButton2"));
  EXPECT_EQ(harness.TextOf("RecordNumbers1"), SavedText(1));
  // The list shows each set as six balls, in the saved order.
  const auto balls = [this](int slot) {
    std::string shown;
    for (int b = 1; b <= 6; ++b)
      shown += (b > 1 ? " " : "") + harness.TextOf("RecordNumbers" + std::to_string(slot) + "Ball" +
                                                   std::to_string(b) + "Number");
    return shown;
  };
  harness.Step();
  EXPECT_EQ(balls(1), SavedText(1));
  EXPECT_EQ(balls(3), SavedText(3));
  EXPECT_EQ(balls(4), std::string(11, ' '));  // six blanks and the five separators between them

  ASSERT_TRUE(harness.Press("RecordNumbersClearButton"));
  ASSERT_TRUE(harness.Press("RecordClearConfirmButton"));
  EXPECT_EQ(Index(), 0);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(Slot(k), " ") << k;
    EXPECT_EQ(harness.TextOf("RecordNumbers" + std::to_string(k)), " ") << k;
  }
  harness.Step();
  EXPECT_EQ(balls(1), std::string(11, ' '));

  ASSERT_TRUE(harness.Press("RecordNumbersCloseButton"));
  SaveDraw(4);
  EXPECT_EQ(Slot(1), SavedText(4));
  EXPECT_EQ(Index(), 1);
  for (int k = 2; k <= 10; ++k) EXPECT_EQ(Slot(k), " ") << k;
}

// Six different numbers from k on: a stored set.
std::string SetFrom(int k) {
  std::string set;
  for (int n = k; n < k + 6; ++n) set += (n > k ? " " : "") + std::to_string(n);
  return set;
}

// A stored text that is not six different numbers 1..45 is no set: the list and the
// next save take it as missing, with a warning naming the slot and the text.
TEST_F(NumbersManagerTest, AStoredSetThatIsNoSetReadsAsMissingWithAWarning) {
  const char* const bad[] = {"1 2 3 4 5",     "1 2 3 4 5 99", "7 7 7 7 7 7",
                             "1 2 3 4 5 6 7", "0 1 2 3 4 5",  "1 2 3 4 5 -6",
                             "1  2 3 4 5 6",  "a b c d e f",  "1 2 3 4 5 6 "};
  for (const char* value : bad) {
    SCOPED_TRACE(value);
    harness.store().SetString("Numbers_1", value);
    harness.store().SetString("Numbers_2", SetFrom(2));
    harness.log().Clear();
    ASSERT_TRUE(harness.Press("CommonButton2"));
    EXPECT_EQ(harness.TextOf("RecordNumbers1"), "");
    EXPECT_EQ(harness.TextOf("RecordNumbers2"), SetFrom(2));
    EXPECT_TRUE(harness.log().Contains(LogLevel::Warning,
                                       std::string("stored \"Numbers_1\" holds \"") + value));
    ASSERT_TRUE(harness.Press("RecordNumbersCloseButton"));
  }
}

TEST_F(NumbersManagerTest, AStoredIndexOutsideTheSlotsOrUnreadableIsTakenAsMissingWithAWarning) {
  struct Case {
    const char* stored;   // the row as SQL: type, integer, text
    const char* warning;  // names the key and the value
  };
  const Case cases[] = {
      {"0, -1, NULL", "stored \"Index\" is -1, outside 0 to 10"},
      {"0, -2147483648, NULL", "stored \"Index\" is -2147483648"},
      {"0, 11, NULL", "stored \"Index\" is 11, outside 0 to 10"},
      {"0, 2147483647, NULL", "stored \"Index\" is 2147483647"},
      {"1, NULL, 'seven'", "stored \"Index\" holds the text \"seven\""},
      {"0, 99999999999, NULL", "stored \"Index\" holds 99999999999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    for (int k = 1; k <= 10; ++k)
      harness.store().SetString("Numbers_" + std::to_string(k), SetFrom(k));
    test::OtherConnection(harness.storePath())
        .Exec(std::string("INSERT OR REPLACE INTO prefs VALUES('Index', ") + c.stored + ")");
    harness.log().Clear();
    ShowDraw(DrawNumber(5));
    ASSERT_TRUE(harness.Press("SaveNumbersButton"));
    EXPECT_TRUE(harness.log().Contains(LogLevel::Warning, c.warning));
    EXPECT_EQ(Index(), 1);  // as with no "Index": the set goes to slot 1
    EXPECT_EQ(Slot(1), SavedText(5));
    EXPECT_EQ(Slot(2), SetFrom(2));
    ASSERT_TRUE(harness.Press("SaveSuccessCloseButton"));
  }
}

TEST_F(NumbersManagerTest, ASaveTheStoreRefusesSaysSoInThePlayersLanguageAndKeepsTheStoredSets) {
  struct Case {
    test::StoreFailure failure;
    const char* language;
    const char* toast;
  };
  const Case cases[] = {
      {test::StoreFailure::ReadOnly, "en", "toast: Your numbers could not be saved."},
      {test::StoreFailure::Locked, "en", "toast: Your numbers could not be saved."},
      {test::StoreFailure::Full, "ko", "toast: 번호를 저장하지 못했어요."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test::ToString(c.failure));
    test::GameHarness& h = harness;
    h.RestoreStore();
    h.store().DeleteAll();
    h.device().language = c.language;
    h.Boot();  // a new run in the case's language
    ASSERT_TRUE(h.ToMenu());
    // Two sets saved while the store works.
    for (int n = 1; n <= 2; ++n) {
      ShowDrawn(h, DrawNumber(n));
      ASSERT_TRUE(h.Press("SaveNumbersButton"));
      ASSERT_TRUE(h.Press("SaveSuccessCloseButton"));
      h.Step();
    }
    h.RefuseWrites(c.failure);
    ShowDrawn(h, DrawNumber(3));
    h.ClearOutput();
    ASSERT_TRUE(h.Press("SaveNumbersButton"));
    h.Step();
    EXPECT_NE(h.Output().find(std::string(c.toast) + "\n"), std::string::npos) << h.Output();
    EXPECT_FALSE(h.IsActive("SaveSuccessMsg"));
    EXPECT_TRUE(h.IsActive("SaveNumbersButton"));  // the player can try again
    const NumbersManager* numbers = h.Find("SaveNumbersButton")->GetComponent<NumbersManager>();
    EXPECT_EQ(numbers->currentIndex, 2);
    EXPECT_EQ(numbers->CollectNumbers[1], SavedText(2));
    EXPECT_EQ(numbers->CollectNumbers[2], "");
    h.RestoreStore();
    EXPECT_EQ(h.store().GetInt("Index", -1), 2);
    EXPECT_EQ(h.store().GetString("Numbers_1"), SavedText(1));
    EXPECT_EQ(h.store().GetString("Numbers_3"), "");
  }
}

TEST_F(NumbersManagerTest, TheListShowsTheStoredSlotsAsTheyAreAndIsReadAgainOnEachOpening) {
  harness.store().SetString("Numbers_1", "1 2 3 4 5 6");
  // One space is what a cleared slot holds. Slot 2 is not written at all, so the list has to show
  // the two kinds of blank differently.
  harness.store().SetString("Numbers_3", " ");
  harness.store().SetInt("Index", 1);
  ASSERT_TRUE(harness.Press("CommonButton2"));
  EXPECT_TRUE(harness.IsActive("RecordNumbersUI"));
  EXPECT_EQ(harness.TextOf("RecordNumbers1"), "1 2 3 4 5 6");
  EXPECT_EQ(harness.TextOf("RecordNumbers2"), "");
  EXPECT_EQ(harness.TextOf("RecordNumbers3"), " ");
  EXPECT_EQ(harness.TextOf("RecordNumbersTitle"), "Saved Numbers");

  ASSERT_TRUE(harness.Press("RecordNumbersCloseButton"));
  EXPECT_FALSE(harness.IsActive("RecordNumbersUI"));
  // The index was set to 1 above, so this set goes to slot 2, and only a fresh read can bring it
  // into the list.
  SaveDraw(8);
  ASSERT_TRUE(harness.Press("CommonButton2"));
  EXPECT_EQ(harness.TextOf("RecordNumbers2"), SavedText(8));
}

TEST_F(NumbersManagerTest, ClearAllRefreshesTheListOfTheSceneInUseAfterAReload) {
  ASSERT_TRUE(harness.Press("CommonButton2"));  // the first visit's list registers
  harness.engine().LoadScene("main2");
  harness.Step(2);
  ASSERT_TRUE(harness.ToMenu());
  // Written after the reload and straight to the store, so only a list that reads on opening can
  // show it.
  harness.store().SetString("Numbers_1", "1 2 3 4 5 6");
  ASSERT_TRUE(harness.Press("CommonButton2"));
  EXPECT_EQ(harness.TextOf("RecordNumbers1"), "1 2 3 4 5 6");
  ASSERT_TRUE(harness.Press("RecordNumbersClearButton"));
  ASSERT_TRUE(harness.Press("RecordClearConfirmButton"));
  // Were the list of the first visit refreshed instead, the visible text would still be the six
  // numbers.
  EXPECT_EQ(harness.TextOf("RecordNumbers1"), " ");
}

}  // namespace
}  // namespace brim

namespace brim {
namespace {

// A save writes ten slots and "Index"; a write that fails halfway (here: the store
// refuses "Numbers_5") must leave all of them as they were, or the rotation would keep
// one set twice and lose another.
TEST(NumbersManagerAtomicTest, ASaveCutOffHalfwayChangesNoSlot) {
  test::GameHarness h;
  for (int k = 1; k <= 10; ++k)
    h.store().SetString("Numbers_" + std::to_string(k), "set " + std::to_string(k));
  h.store().SetInt("Index", 10);
  h.Boot();
  ASSERT_TRUE(h.ToMenu());
  ShowDrawn(h, {1, 2, 3, 4, 5, 6, 7});
  ASSERT_TRUE(test::OtherConnection(h.storePath()).RefuseKey("Numbers_5"));
  ASSERT_TRUE(h.Press("SaveNumbersButton"));
  h.Step();
  for (int k = 1; k <= 10; ++k)
    EXPECT_EQ(h.store().GetString("Numbers_" + std::to_string(k)), "set " + std::to_string(k));
  EXPECT_EQ(h.store().GetInt("Index"), 10);
  EXPECT_EQ(h.OutputLines("toast: Your numbers could not be saved.").size(), 1u);

  // Clearing all sets is one transaction too.
  ASSERT_TRUE(h.Press("CommonButton2"));
  ASSERT_TRUE(h.Press("RecordNumbersClearButton"));
  for (int k = 1; k <= 10; ++k)
    EXPECT_EQ(h.store().GetString("Numbers_" + std::to_string(k)), "set " + std::to_string(k));
  EXPECT_EQ(h.store().GetInt("Index"), 10);
}

}  // namespace
}  // namespace brim
