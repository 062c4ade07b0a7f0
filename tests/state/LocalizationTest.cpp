/*
 * Follows the language from the device setting to the texts on screen: a locale string is reduced
 * to a code, the code selects the texts held by the data manager, and the widgets show them.
 * Languages other than Korean and English get the code common, whose texts are the English ones.
 * The last test builds a small scene of its own to check the order in which the engine starts the
 * components involved.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/desktop/HostDevice.h"
#include "platform/ui/Widgets.h"
#include "state/DataManager.h"
#include "state/LocalizeManager.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

// Only the part before a separator such as _, -, . or @ counts, and it must match as a whole:
// ko_KR gives ko and is Korean, while kok_IN gives kok and is not. The game's own code kor is no
// device language either.
TEST(LocalizationTest, DeviceLanguageGivesTheCode) {
  const std::pair<const char*, const char*> cases[] = {
      {"ko", "kor"},         {"ko_KR.UTF-8", "kor"}, {"en", "eng"},         {"en_GB.UTF-8", "eng"},
      {"ko-KR", "kor"},      {"ko.UTF-8", "kor"},    {"en_US@euro", "eng"}, {"ja_JP", "common"},
      {"C", "common"},       {"", "common"},         {"kok_IN", "common"},  {"kor", "common"},
      {"english", "common"}, {"k", "common"},
  };
  for (const auto& [language, code] : cases)
    EXPECT_EQ(LocalizeManager::CodeFor(language), code) << language;
}

TEST(LocalizationTest, EnvironmentLanguageFollowsThePosixOrder) {
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  // The environment belongs to the whole process, so the old values are put back at the end, and
  // had separates a variable that was unset from one that was empty. The values are copied because
  // a later setenv may invalidate the pointer from getenv.
  std::string saved[3];
  bool had[3];
  for (int i = 0; i < 3; ++i) {
    const char* v = std::getenv(names[i]);
    had[i] = v != nullptr;
    if (v) saved[i] = v;
  }
  setenv("LANG", "en_US.UTF-8", 1);
  setenv("LC_MESSAGES", "ko_KR.UTF-8", 1);
  setenv("LC_ALL", "", 1);  // empty counts as unset
  EXPECT_EQ(HostDevice::EnvironmentLanguage(), "ko_KR.UTF-8");
  setenv("LC_ALL", "ja_JP.UTF-8", 1);
  // LC_ALL now has a value and wins over both others; with it and LC_MESSAGES removed, LANG is
  // what remains.
  EXPECT_EQ(HostDevice::EnvironmentLanguage(), "ja_JP.UTF-8");
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  EXPECT_EQ(HostDevice::EnvironmentLanguage(), "en_US.UTF-8");
  for (int i = 0; i < 3; ++i) {
    if (had[i])
      setenv(names[i], saved[i].c_str(), 1);
    else
      unsetenv(names[i]);
  }
}

TEST(LocalizationTest, KoreanAndOtherLanguagesShowTheirTexts) {
  struct Case {
    const char* language;
    const char* code;
    const char* startText;
    bool ticketShown;
  };
  for (const Case& c : {Case{"ko_KR", "kor", "시작", true}, Case{"en_US", "eng", "START", false},
                        Case{"ja_JP", "common", "START", false}}) {
    SCOPED_TRACE(c.language);
    test::GameHarness h;
    h.device().language = c.language;
    h.Boot();
    h.Step();
    DataManager& dm = *DataManager::instance;
    const bool kor = std::string(c.code) == "kor";
    EXPECT_EQ(dm.langaugeCode, c.code);
    EXPECT_EQ(dm.mainStartButtonText, c.startText);
    EXPECT_EQ(h.IsActive("TicketCheckButton"), c.ticketShown);
    // Without the ticket check the picks take its slot too, label and all.
    h.Step();
    const auto rectOf = [&h](const char* name) {
      return h.Find(name)->GetComponent<RectTransform>()->rect;
    };
    const Rect picks = rectOf("RecommendButton"), label = rectOf("RecommendButtonText");
    // The wide button covers both slots and the space between them: 2 * 162.5 + 10 = 335. The
    // label is a separate object, so its position and width are checked too.
    EXPECT_EQ(picks.w, c.ticketShown ? 162.5f : 335.0f);
    EXPECT_EQ(label.x, picks.x);
    EXPECT_EQ(label.w, picks.w);
    EXPECT_EQ(h.Find("AboutAppKor")->activeSelf(), kor);
    EXPECT_EQ(h.Find("AboutAppEng")->activeSelf(), !kor);
    EXPECT_EQ(h.TextOf("RecommendButtonText"), kor ? dm.recommendTextKor : dm.recommendTextEng);
    EXPECT_EQ(h.TextOf("CommonButton1Text"), kor ? dm.commonButtonKor[0] : dm.commonButtonEng[0]);
    EXPECT_EQ(dm.ballSetUse, kor ? dm.ballSetUseKor : dm.ballSetUseEng);
    EXPECT_EQ(dm.recent10WeeksText, kor ? dm.recent10WeeksTextKor : dm.recent10WeeksTextEng);
    h.Find("DrawScreen")
        ->SetActive(true);  // the draw screen's save button, as a seventh ball shows it
    h.Find("SaveNumbersButton")->SetActive(true);
    h.Step();
    EXPECT_EQ(h.TextOf("SaveNumbersButtonText"), kor ? "번호 저장" : "Save Numbers");
    h.Find("DrawScreen")->SetActive(false);
    h.Advance(0.75 - 1.0 / 60);  // the intro label blinks: off first, on after 0.7 s
    EXPECT_EQ(h.TextOf("IntroStartText"),
              kor ? dm.introStartButtonTextKor : dm.introStartButtonTextEng);
    // Today's word comes from the current language's list.
    const auto& words = kor ? dm.wordsKor : dm.wordsEng;
    // This has to stop the test when the list is too short, because the list is indexed below.
    ASSERT_GE(words.size(), 10u);
    // Both lists must stay the same length, so add or remove a word in both.
    EXPECT_EQ(dm.wordsKor.size(), dm.wordsEng.size());
    EXPECT_GE(dm.todaysWordsIndex(), 0);
    EXPECT_LT(dm.todaysWordsIndex(), static_cast<int>(words.size()));
    EXPECT_EQ(h.TextOf("TodaysWords"), words[static_cast<size_t>(dm.todaysWordsIndex())]);
  }
}

// The pick is random, so the test asks only for 5 different words in 30 loads, which leaves room
// for repeats.
TEST(LocalizationTest, TodaysWordIsPickedAnewAtEveryLoad) {
  test::GameHarness h;
  std::set<int> picks;
  for (int i = 0; i < 30; ++i) {
    h.Boot();
    h.Step();
    picks.insert(DataManager::instance->todaysWordsIndex());
  }
  EXPECT_GE(picks.size(), 5u);
}

// The engine, not the tree order, puts registration before the language and the
// language before the start-up that reads it.
TEST(LocalizationTest, LanguageIsSetAfterRegistrationAndBeforeStartUpWhateverTheTreeOrder) {
  Services services;
  test::ManualDevice device;
  device.language = "ko";
  services.device = &device;
  // This harness is never booted. It is declared before the engine and so destroyed after it,
  // which keeps the borrowed store and resources alive as long as the engine needs them.
  test::GameHarness h;  // for a store and resources
  services.store = &h.store();
  services.resources = h.services().resources;
  Engine engine(services);
  std::string codeSeenAtStart;
  // Records the start button's text as another component finds it in Start, or none if the data
  // manager has not registered by then.
  struct Probe : ComponentOf<Probe> {
    BRIM_COMPONENT(Probe)
    explicit Probe(std::string* seen) : seen_(seen) {}
    void Start() override {
      *seen_ = DataManager::instance ? DataManager::instance->mainStartButtonText : "none";
    }
    std::string* seen_;
  };
  engine.RegisterScene("s", [&](Scene& s) {
    // The objects are created in the reverse of the order they depend on each other: the reader
    // first, the data manager last. Starting them simply in tree order would leave the reader with
    // none.
    s.CreateObject("reader").AddComponent<Probe>(&codeSeenAtStart);
    s.CreateObject("LocalizeManager").AddComponent<LocalizeManager>();
    s.CreateObject("DataManager").AddComponent<DataManager>();
  });
  engine.LoadSceneNow("s");
  // The language is already set when the load returns, before the first frame runs.
  EXPECT_EQ(DataManager::instance->langaugeCode, "kor");
  engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(codeSeenAtStart, "시작");
}

}  // namespace
}  // namespace brim
