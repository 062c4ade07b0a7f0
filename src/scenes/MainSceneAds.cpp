// The ads of the main scene: the two ad managers beside the first (VideoAdsManager,
// AdsManager), the menu's "Watch & Earn" button (CommonButton7, AdsManager's reward
// button) and, beside it, MobileAdsManager's own reward button "RewardAdButton", each
// with the cover that shows the seconds of its cool-down.
#include <algorithm>

#include "platform/Log.h"
#include "platform/config/Config.h"
#include "platform/ui/HouseAd.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "services/AdsManager.h"
#include "services/MobileAdsManager.h"
#include "services/VideoAdsManager.h"
#include "state/LanguageLabel.h"

namespace brim {

namespace {

constexpr Color kCover{0.05f, 0.05f, 0.08f, 0.9f};  // the label under it stays out of the way

constexpr Color kRing{1.0f, 0.62f, 0.26f, 1};
constexpr Color kRingTrack{1, 1, 1, 0.22f};

struct Cover {
  Object* image = nullptr;
  Text* count = nullptr;
  Image* ring = nullptr;
};

// The cover over a reward button while it cools down: dims it and shows the seconds left,
// beside a ring that empties with them (over a faint full ring, its track).
Cover AddCover(Scene& scene, Object& button, const std::string& name) {
  const Rect at = button.GetComponent<RectTransform>()->rect;
  Object& image = kit::Panel(scene, name, &button, at, kCover);
  const float size = std::min(52.0f, at.h - 24.0f);
  const Rect disc{at.x + 16, at.y + (at.h - size) / 2, size, size};
  kit::Panel(scene, name + "RingTrack", &image, disc, kRingTrack).GetComponent<Image>()->ringWidth =
      6;
  Image& ring = *kit::Panel(scene, name + "Ring", &image, disc, kRing).GetComponent<Image>();
  ring.ringWidth = 6;
  const float textX = disc.x + disc.w + 4;
  Text& count = kit::Label(scene, name + "Count", &image,
                           {textX, at.y, at.x + at.w - 8 - textX, at.h}, "", 26, {1, 1, 1, 1});
  image.SetActive(false);
  return {&image, &count, &ring};
}

}  // namespace

void BuildAdsPanel(MainSceneParts& parts) {
  Scene& scene = parts.scene;
  const Config& cfg = parts.config;

  Object& videoObject = scene.CreateObject("VideoAdsManager");
  VideoAdsManager& video = videoObject.AddComponent<VideoAdsManager>();
  video.android_game_id = cfg.GetString("VideoAdsManager.android_game_id");
  video.ios_game_id = cfg.GetString("VideoAdsManager.ios_game_id");
  video.rewarded_video_id =
      cfg.GetString("VideoAdsManager.rewarded_video_id", video.rewarded_video_id);
  video.Interstitial_video_id =
      cfg.GetString("VideoAdsManager.Interstitial_video_id", video.Interstitial_video_id);
  video.bannerPlacement = cfg.GetString("VideoAdsManager.bannerPlacement", video.bannerPlacement);
  video.Interstitial_still_id =
      cfg.GetString("VideoAdsManager.Interstitial_still_id", video.Interstitial_still_id);

  // Where the house banner is drawn when a network shows one: its own strip at the foot
  // of the canvas, which no other widget uses (a standard banner's shape, 320 x 50 CSS px
  // on a phone 390 px wide).
  kit::Node(scene, house_ad::kBannerSlot, &parts.bannerStrip,
            {(kCanvasWidth - 600) / 2, kScreenBottom + 4, 600, kBannerStripHeight - 8});

  Object& adsObject = scene.CreateObject("AdsManager");
  AdsManager& ads = adsObject.AddComponent<AdsManager>();
  ads.adsAPIname = cfg.GetStrings("AdsManager.adsAPIname");
  ads.rewardButtonCountMax =
      cfg.GetInt("AdsManager.rewardButtonCountMax", ads.rewardButtonCountMax);
  const std::string secondsFormat = cfg.GetString(
      "MobileAdsManager.coolDownSeconds" + kit::LanguageSuffix(scene.engine()), "{s} s");
  ads.secondsFormat = secondsFormat;

  // "Watch & Earn" has the first network's reward button in the cell after its own.
  Object* watch = parts.sheet.FindChild("CommonButton7");
  Button* watchButton = watch ? watch->GetComponent<Button>() : nullptr;
  if (!watchButton) {
    Log::Error("main menu has no button CommonButton7; the reward buttons are not built");
    return;
  }
  // Each press reaches the live manager: the one of this load may be a copy.
  watchButton->AddListener([] {
    if (AdsManager* m = AdsManager::instance.Get()) m->AdsManagerShowRewardVideo();
  });
  ads.rewardButton = watchButton;
  const Cover watchCover = AddCover(scene, *watch, "CommonButton7CoolDown");
  ads.rewardButtonCoolDownImg = watchCover.image;
  ads.rewardButtonCountText = watchCover.count;
  ads.rewardButtonCoolDownRing = watchCover.ring;

  Text* ownLabel = nullptr;
  Button& ownButton = kit::ButtonNode(scene, "RewardAdButton", &parts.sheet, MenuCell(7), kAccent,
                                      "", 26, &ownLabel);
  LanguageLabel::Attach(*ownLabel, cfg, "MobileAdsManager.rewardButton");
  ownButton.AddListener([] {
    if (MobileAdsManager* m = MobileAdsManager::instance.Get()) m->ShowRewardedAd();
  });
  const Cover ownCover = AddCover(scene, ownButton.object(), "RewardAdCoolDown");
  if (Object* root = scene.FindIncludingInactive("MobileAdsManager"))
    if (MobileAdsManager* mobile = root->GetComponent<MobileAdsManager>()) {
      mobile->adID3 = cfg.GetString("MobileAdsManager.adID3");
      mobile->rewardButtonCountMax =
          cfg.GetInt("MobileAdsManager.rewardButtonCountMax", mobile->rewardButtonCountMax);
      mobile->secondsFormat = secondsFormat;
      mobile->rewardButton = &ownButton;
      mobile->rewardButtonCoolDownImg = ownCover.image;
      mobile->rewardButtonCountText = ownCover.count;
      mobile->rewardButtonCoolDownRing = ownCover.ring;
    }
}

}  // namespace brim
