#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "draw/FinalResult.h"
#include "numbers/RecommendNumbers.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Widgets.h"
#include "scenes/SceneKit.h"
#include "state/DataManager.h"
#include "state/StoredInstant.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

// A phone 390 CSS px wide shows the 720-pixel canvas at this many CSS px per canvas pixel,
// whatever its height (the canvas grows with the screen, never wider).
constexpr float kCss = 390.0f / kCanvasWidth;

void Walk(Object& o, std::vector<Object*>& out) {
  out.push_back(&o);
  for (const auto& child : o.children()) Walk(*child, out);
}

std::vector<Object*> Everything(Engine& engine) {
  std::vector<Object*> all;
  if (Scene* scene = engine.activeScene())
    for (const auto& root : scene->roots()) Walk(*root, all);
  for (const auto& root : engine.persistentScene().roots()) Walk(*root, all);
  return all;
}

// Every button of every scene, shown or not yet, is at least 44 CSS px tall on a phone 390
// CSS px wide, and every text at least 12 CSS px.
TEST(TouchLayoutTest, EveryTargetAndTextIsLargeEnoughOnAPhone) {
  for (const char* sceneName : {"main2", "BlackJack", "RSP", "QRscanner"}) {
    SCOPED_TRACE(sceneName);
    test::GameHarness h;
    h.Boot(sceneName);
    h.Step(2);
    for (Object* o : Everything(h.engine())) {
      const RectTransform* rt = o->GetComponent<RectTransform>();
      if (!rt) continue;
      if (o->GetComponent<Button>()) {
        EXPECT_GE(rt->rect.h * kCss, 44.0f) << o->name << " is too short for a finger";
      }
      if (const Text* text = o->GetComponent<Text>()) {
        EXPECT_GE(text->fontSize * kCss, 12.0f)
            << o->name << " (\"" << text->text() << "\") is too small to read";
      }
    }
  }
}

// What a player sees of a screen: the active widgets that draw something.
std::vector<Object*> Shown(Engine& engine) {
  std::vector<Object*> shown;
  for (Object* o : Everything(engine)) {
    if (!o->activeInHierarchy() || !o->GetComponent<RectTransform>()) continue;
    const Text* text = o->GetComponent<Text>();
    const Image* image = o->GetComponent<Image>();
    if ((text && !text->text().empty() && text->text() != " ") || (image && image->color.a > 0.01f))
      shown.push_back(o);
  }
  return shown;
}

bool Inside(const Object& o, const std::string& ancestor) {
  for (const Object* a = &o; a; a = a->parent())
    if (a->name == ancestor) return true;
  return false;
}

// On a 9:16, a 9:19.5 (a phone of 390 x 844 CSS px) and a 9:21 screen, every screen of the
// main scene lies on the canvas and above the banner's strip, which only the banner uses;
// the menu's buttons do not overlap, and each takes a touch at its middle.
TEST(TouchLayoutTest, EveryScreenFitsTheShapeAndLeavesTheBannerItsStrip) {
  for (const float height : {kCanvasHeight, kCanvasWidth * 844.0f / 390.0f, kCanvasMaxHeight}) {
    SCOPED_TRACE(height);
    test::GameHarness h;
    h.Boot();
    h.engine().SetCanvasHeight(height);
    ASSERT_TRUE(h.ToMenu());
    const float strip = height - kBannerStripHeight;
    const auto check = [&](const char* screen) {
      SCOPED_TRACE(screen);
      for (Object* o : Shown(h.engine())) {
        if (o->name == "Canvas" || Inside(*o, "BannerStrip")) continue;
        const Rect r = o->GetComponent<RectTransform>()->Placed();
        EXPECT_GE(r.y, -0.5f) << o->name;
        EXPECT_GE(r.x, -0.5f) << o->name;
        EXPECT_LE(r.x + r.w, kCanvasWidth + 0.5f) << o->name;
        EXPECT_LE(r.y + r.h, strip + 0.5f) << o->name << " reaches into the banner's strip";
      }
    };
    check("menu");
    const Rect slot = h.Find("BannerSlot")->GetComponent<RectTransform>()->Placed();
    EXPECT_GE(slot.y, strip);
    EXPECT_LE(slot.y + slot.h, height);
    std::vector<Rect> buttons;
    for (Object* o : Shown(h.engine()))
      if (o->GetComponent<Button>() && Inside(*o, "MenuSheet")) {
        const Rect r = o->GetComponent<RectTransform>()->Placed();
        for (const Rect& other : buttons)
          EXPECT_FALSE(r.x < other.x + other.w && other.x < r.x + r.w && r.y < other.y + other.h &&
                       other.y < r.y + r.h)
              << o->name << " overlaps another button";
        buttons.push_back(r);
        EXPECT_TRUE(h.Find(o->name)->GetComponent<Button>()->interactable);
      }
    EXPECT_GE(buttons.size(),
              13u);  // the picks, the ten, "Ad +5", the shop (and the ticket check in Korean)
    for (const char* open :
         {"CommonButton1", "CommonButton5", "CommonButton4", "CommonButton8", "StatisticsButton"}) {
      ASSERT_TRUE(h.Press(open));
      h.Step(2);
      check(open);
      if (std::string(open) == "StatisticsButton") {
        // The page covers the menu down to the banner's strip: its lowest row takes no touch.
        EXPECT_FALSE(h.Press("MyTicketsMenuButton"));
      }
      for (const char* close :
           {"BallSettingCloseButton", "BallSkinCloseButton", "MiniGameCloseButton",
            "ShareCloseButton", "StatisticsCloseButton"}) {
        if (h.IsActive(close)) {
          ASSERT_TRUE(h.Press(close));
        }
      }
      h.Step(2);
    }
    ASSERT_TRUE(h.Press("StartButton"));
    h.Advance(2.0);
    check("draw");
  }
}

// The mini-game chooser says how many hearts are left today and when the next ones come:
// none on the first day (the first day's rule), five the day after, in either language.
TEST(TouchLayoutTest, TheMiniGameChooserShowsTheHeartsAndWhenTheNextCome) {
  struct Case {
    const char* language;
    const char* none;
    const char* five;
    const char* next;  // with the time 24 h from now
  };
  for (const Case c : {Case{"en", "No hearts left today", "Hearts today: 5 of 5",
                            "5 new hearts 24 h after you leave: tomorrow from %s if you leave now"},
                       Case{"ko", "오늘은 하트가 없어요", "오늘 남은 하트: 5 / 5",
                            "게임을 나가고 24시간 뒤 하트 5개: 지금 나가면 내일 %s부터"}}) {
    SCOPED_TRACE(c.language);
    test::GameHarness h;
    h.device().language = c.language;
    h.device().utcMicros = 1767260700LL * 1000000;  // 2026-01-01 09:45 UTC
    h.Boot();
    ASSERT_TRUE(h.ToMenu());
    ASSERT_TRUE(h.Press("CommonButton4"));
    h.Step();
    EXPECT_EQ(h.TextOf("MiniGameHeartsText"), c.none);
    char next[200];
    std::snprintf(next, sizeof next, c.next, "09:45");
    EXPECT_EQ(h.TextOf("MiniGameNextHeartsText"), next);
    // The line follows the clock while the chooser is open.
    h.device().utcMicros += 15LL * 60 * 1000000;
    h.Step();
    std::snprintf(next, sizeof next, c.next, "10:00");
    EXPECT_EQ(h.TextOf("MiniGameNextHeartsText"), next);
    ASSERT_TRUE(h.Press("BlackJackButton"));  // no heart: the chooser stays
    h.Step();
    EXPECT_TRUE(h.IsActive("MiniGamePanel"));
    h.Quit();

    h.device().utcMicros += 25LL * 3600 * 1000000;  // the next day: the hearts come
    h.Boot();
    ASSERT_TRUE(h.ToMenu());
    ASSERT_TRUE(h.Press("CommonButton4"));
    h.Step();
    EXPECT_EQ(h.TextOf("MiniGameHeartsText"), c.five);
    h.store().SetInt("dailyMiniGameHP", 2);  // spent in a game; the chooser reads the store
    h.Step();
    EXPECT_EQ(
        h.TextOf("MiniGameHeartsText"),
        std::regex_replace(c.five, std::regex("5"), "2", std::regex_constants::format_first_only));
  }
}

// What costs points says its price: the picks on their button, and "Not enough coins"
// with the price of what was asked for and the balance (the picks, a skin).
TEST(TouchLayoutTest, PricesAreShownOnWhatCostsPoints) {
  struct Case {
    const char* language;
    const char* onButton;
    const char* picks;  // the panel's line after the picks with 30 coins
    const char* skin;   // after a skin of 120 with 30 coins
  };
  for (const Case c :
       {Case{"en", "50 coins", "It costs 50 coins; you have 30.",
             "It costs 120 coins; you have 30."},
        Case{"ko", "50코인", "가격 50코인 · 내 코인 30", "가격 120코인 · 내 코인 30"}}) {
    SCOPED_TRACE(c.language);
    test::GameHarness h;
    h.device().language = c.language;
    h.store().SetInt("Point", 30);
    h.Boot();
    ASSERT_TRUE(h.ToMenu());
    EXPECT_EQ(h.TextOf("RecommendPriceText"), c.onButton);
    // The price lies under the name, each across the button, paired (Korean, one slot) or
    // alone (English, two).
    const auto rectOf = [&h](const char* name) {
      return h.Find(name)->GetComponent<RectTransform>()->rect;
    };
    const Rect button = rectOf("RecommendButton"), name = rectOf("RecommendButtonText"),
               price = rectOf("RecommendPriceText");
    EXPECT_FLOAT_EQ(
        button.w, std::string(c.language) == "ko" ? kMenuCellWidth : 2 * kMenuCellWidth + kMenuGap);
    for (const Rect& line : {name, price}) {
      EXPECT_FLOAT_EQ(line.x, button.x);
      EXPECT_FLOAT_EQ(line.w, button.w);
      EXPECT_GE(line.y, button.y);
      EXPECT_LE(line.y + line.h, button.y + button.h);
    }
    EXPECT_LE(name.y + name.h, price.y);
    ASSERT_TRUE(h.Press("RecommendButton"));
    h.Step();
    ASSERT_TRUE(h.IsActive("RecommendShopUI"));
    EXPECT_EQ(h.TextOf("RecommendShopPrice"), c.picks);
    EXPECT_EQ(h.store().GetInt("Point", 0), 30);
    ASSERT_TRUE(h.Press("RecommendShopCloseButton"));
    // A skin chosen while the balance covered it, confirmed after the balance fell.
    h.store().SetInt("Point", 130);
    DataManager::instance->point = 130;
    ASSERT_TRUE(h.Press("CommonButton5"));
    h.Step();
    EXPECT_EQ(h.TextOf("BallSkinCard9Price"), "120");  // Night Sky
    ASSERT_TRUE(h.Press("BallSkinCard9"));
    DataManager::instance->point = 30;
    ASSERT_TRUE(h.Press("BallSkinConfirmButton"));
    h.Step();
    ASSERT_TRUE(h.IsActive("RecommendShopUI"));
    EXPECT_EQ(h.TextOf("RecommendShopPrice"), c.skin);
  }
}

// One lucky rate: the result card and the picks word it alike and write it alike.
TEST(TouchLayoutTest, TheLuckyRateIsWordedAndWrittenTheSameEverywhere) {
  for (const char* language : {"en", "ko"}) {
    SCOPED_TRACE(language);
    test::GameHarness h;
    h.device().language = language;
    h.store().SetInt("Point", 1000);
    h.Boot();
    ASSERT_TRUE(h.ToMenu());
    ASSERT_TRUE(h.Press("RecommendButton"));
    h.Step();
    ASSERT_TRUE(h.IsActive("RecommendReportUI"));
    const Object* panel = h.Find("FinalResultUI");
    ASSERT_TRUE(panel);
    const FinalResult* card = panel->GetComponent<FinalResult>();
    ASSERT_TRUE(card);
    const std::string kor = language == std::string("ko") ? card->finalResultNumbersRateTitleKor
                                                          : card->finalResultNumbersRateTitleEng;
    EXPECT_EQ(h.TextOf("RecommendRateLabel"), kor);
    const std::regex format("-?[0-9,]+\\.[0-9]{2} %");
    EXPECT_TRUE(std::regex_match(h.TextOf("RecommendRateText"), format))
        << h.TextOf("RecommendRateText");
    // A pick's rate is a draw's score plus the recommendation's extra, and says so.
    const RecommendNumbers* picks = h.Find("RecommendButton")->GetComponent<RecommendNumbers>();
    ASSERT_TRUE(picks);
    ASSERT_GT(picks->upPoint, 0.0f);
    char up[32];
    std::snprintf(up, sizeof up, "%g", static_cast<double>(picks->upPoint));
    EXPECT_NE(h.TextOf("RecommendRateHint").find(up), std::string::npos)
        << h.TextOf("RecommendRateHint");
  }
}

// The house ads speak the player's language and promote what the player's menu has: the
// ticket check to Korean players only, whose menu has it.
TEST(TouchLayoutTest, HouseAdsFollowTheLanguageAndTheMenu) {
  for (const char* language : {"en", "ko"}) {
    SCOPED_TRACE(language);
    test::GameHarness h;
    h.device().language = language;
    h.Boot();
    ASSERT_TRUE(h.ToMenu());
    const bool kor = language == std::string("ko");
    const HouseAdCopy& copy = h.services().houseAds;
    ASSERT_GE(copy.messages.size(), 4u);
    bool ticket = false;
    for (const auto& m : copy.messages) {
      const bool hangul =
          m.text.find("\xEA") != std::string::npos || m.text.find("\xEB") != std::string::npos ||
          m.text.find("\xEC") != std::string::npos || m.text.find("\xED") != std::string::npos;
      EXPECT_EQ(hangul, kor) << m.text;
      ticket = ticket || m.text.find("QR") != std::string::npos;
    }
    EXPECT_EQ(ticket, kor);
    EXPECT_EQ(ticket, h.IsActive("TicketCheckButton"));
    EXPECT_EQ(copy.close, kor ? "닫기" : "Close");
  }
}

}  // namespace
}  // namespace brim
