/*
 * Checks how ticket text becomes a round and games, and how a game is ranked against a draw. Text
 * is split into characters first; each field is then read by start and length in characters, with
 * failures reported through a bool and a reason string. MakeTicketPayload supplies text with known
 * positions, while the validity and rank tests skip the text and pass numbers directly. The tests
 * share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "ticket/TicketPayload.h"

namespace brim {
namespace {

std::vector<char32_t> Chars(const std::string& s) { return TicketCharacters(s); }

TEST(TicketPayloadTest, FieldsParseAsWholeDecimalIntegers) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  };
  const Case cases[] = {
      {"0913", true, 913}, {"03", true, 3},  {" 3", true, 3},  {"3 ", true, 3},  {"+7", true, 7},
      {"-1", true, -1},    {"00", true, 0},  {"3a", false, 0}, {"a3", false, 0}, {"  ", false, 0},
      {"+ ", false, 0},    {"3-", false, 0}, {"٣3", false, 0}, {"\t9", true, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<char32_t> text = Chars(c.text);
    int32_t out = -99;
    std::string why;
    EXPECT_EQ(ParseTicketField(text, 0, text.size(), out, why), c.ok) << why;
    // The starting -99 is not the result of any case, so it shows whether a failed parse wrote to
    // the output.
    EXPECT_EQ(out, c.ok ? c.value : -99) << "a failed parse leaves the value alone";
    EXPECT_EQ(why.empty(), c.ok);
  }
}

TEST(TicketPayloadTest, AFieldBeyondTheEndOrTooLargeFails) {
  std::string why;
  int32_t out = 0;
  // Start 3 with length 2 needs the character at index 4, but the text ends at index 3.
  EXPECT_FALSE(ParseTicketField(Chars("1234"), 3, 2, out, why));
  EXPECT_NE(why.find("too short"), std::string::npos) << why;
  EXPECT_FALSE(ParseTicketField(Chars("12"), 5, 2, out, why));
  EXPECT_FALSE(ParseTicketField(Chars("99999999999"), 0, 11, out, why));
  EXPECT_TRUE(ParseTicketField(Chars("-2147483648"), 0, 11, out, why));
  EXPECT_EQ(out, INT32_MIN);
  EXPECT_FALSE(ParseTicketField(Chars("2147483648"), 0, 10, out, why));
}

TEST(TicketPayloadTest, PlacesCountCharactersNotBytes) {
  // A two-byte and a three-byte character before the round, and a broken byte.
  std::string payload = MakeTicketPayload(913, {{1, 2, 3, 4, 5, 6}});
  // Three bytes give way to six that decode as three characters, so the count stays 107 and the
  // round stays at character 28, although its byte offset moves to 31.
  payload.replace(0, 3, "é한\xff");
  const std::vector<char32_t> text = Chars(payload);
  ASSERT_EQ(text.size(), 107u);
  int32_t round = 0;
  std::string why;
  ASSERT_TRUE(ParseTicketField(text, 28, 4, round, why)) << why;
  EXPECT_EQ(round, 913);
  EXPECT_EQ(text[2], U'\uFFFD');
}

TEST(TicketPayloadTest, MadePayloadsHaveTheTicketLayout) {
  const std::string p = MakeTicketPayload(913, {{1, 2, 3, 4, 5, 45}}, "");
  ASSERT_EQ(p.size(), 97u);
  EXPECT_EQ(p.substr(28, 4), "0913");
  EXPECT_EQ(p.substr(33, 12), "010203040545");
  // Games start every 13 characters from 33, so the fifth is at 33 + 4 * 13 = 85; unused games are
  // filled with zeros.
  EXPECT_EQ(p.substr(85, 12), "000000000000");
}

TEST(TicketPayloadTest, ATicketHoldsRoundsFromOneAndGamesOfSixDistinctNumbersInRange) {
  struct Case {
    int32_t round;
    TicketGames games;
    const char* why;  // empty: a ticket
  };
  const Case cases[] = {
      {1, {{{1, 2, 3, 4, 5, 45}}}, ""},
      {1200, {{{}, {6, 5, 4, 3, 2, 1}}}, ""},  // an unused game before a used one
      {1200, {{{1, 2, 3, 4, 5, 6}, {}, {}, {}, {40, 41, 42, 43, 44, 45}}}, ""},
      {-5, {{{1, 2, 3, 4, 5, 6}}}, "round -5 is not a draw round"},
      {1200, {{{1, 2, 3, 4, 5, 6}, {}, {0, 2, 3, 4, 5, 6}}}, "game C has 5 numbers, not 6"},
      {1200, {{{1, 2, 3, 4, 5, 2}}}, "game A: 2 twice"},
      {1200, {}, "no game on the ticket"},
  };
  // CheckTicket returns the reason as text, so an empty string means the ticket is accepted.
  for (const Case& c : cases) EXPECT_EQ(CheckTicket(c.round, c.games), c.why) << c.round;
}

TEST(TicketPayloadTest, RanksFollowTheMatchesOfOneGame) {
  const DrawNumbers draw{1200, {1, 2, 4, 16, 20, 32}, 45};
  struct Case {
    std::array<int32_t, 6> game;
    TicketRank rank;
  };
  // Distinct matches are counted: 1 2 4 16 20 20 has five and ranks Third, while six 1s count as
  // one match and win nothing.
  const Case cases[] = {
      {{32, 20, 16, 4, 2, 1}, TicketRank::First},   // order does not matter
      {{1, 2, 4, 16, 20, 45}, TicketRank::Second},  // five and the bonus
      {{1, 2, 4, 16, 20, 44}, TicketRank::Third},
      {{1, 2, 4, 16, 44, 45}, TicketRank::Fourth},  // the bonus counts only with five
      {{1, 2, 4, 43, 44, 45}, TicketRank::Fifth},
      {{1, 2, 43, 44, 45, 3}, TicketRank::None},
      {{1, 1, 1, 1, 1, 1}, TicketRank::None},  // one number written six times
      {{1, 2, 4, 16, 20, 20}, TicketRank::Third},
      {{0, 0, 0, 0, 0, 0}, TicketRank::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.game));
    EXPECT_EQ(RankOf(c.game, draw), c.rank);
  }
  EXPECT_STREQ(RankName(TicketRank::Second), "2nd");
  EXPECT_STREQ(RankName(TicketRank::None), "none");
}

}  // namespace
}  // namespace brim
