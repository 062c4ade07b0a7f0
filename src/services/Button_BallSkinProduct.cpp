#include "services/Button_BallSkinProduct.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ui/Widgets.h"
#include "state/DataManager.h"
#include "state/MachineRefill.h"
#include "state/Overlay.h"

namespace brim {

namespace {

// Number of skins the machine has a ball material for; -1 without a machine.
int32_t MaterialCount() {
  const MachineRefill* machine = LiveMachine();
  return machine ? machine->BallMaterialCount() : -1;
}

// Why `skin` at `price` cannot be applied; empty when it can.
std::string Unusable(int32_t skin, int32_t price) {
  const int32_t materials = MaterialCount();
  // Tested first: the count is -1 here, and the range test below would otherwise report a machine
  // with -1 materials.
  if (materials < 0)
    return "there is no ball machine to apply skin " + std::to_string(skin) + " to";
  if (skin < 0 || skin >= materials)
    return "skin " + std::to_string(skin) + " has no ball material (the machine has " +
           std::to_string(materials) + ")";
  // A negative price would pass the balance test, point < price, at any balance of zero or more.
  if (price < 0)
    return "skin " + std::to_string(skin) + " has a negative price (" + std::to_string(price) + ")";
  return {};
}

}  // namespace

void Button_BallSkinProduct::Start() {
  ballSkinUI = engine().Find("BallSkinUI");
  if (!ballSkinUI) Log::Warning("skin card " + std::to_string(skinNum) + " found no BallSkinUI");
  refreshStarted_ = true;
  StartRefresh();
}

void Button_BallSkinProduct::OnEnable() {
  // An OnEnable that comes before Start does nothing; Start then begins the first refresh itself.
  if (refreshStarted_) StartRefresh();
}

void Button_BallSkinProduct::StartRefresh() {
  // The card is right the moment it is shown (the skin in use marked and "Using"), then
  // follows the balance every second.
  UpdateUI();
  StopSequence(refresh_);
  refresh_ = StartSequence(WaitAndUpdateUI(kRefreshSeconds));
}

Sequence Button_BallSkinProduct::WaitAndUpdateUI(float seconds) {
  // Due times count from the start, so the refresh keeps its 1 s beat whatever the
  // frame lengths.
  double due = engine().time().time;
  for (;;) {
    // Started at 10.0 s, the first refresh is due at 11.0; if it resumes at 11.03, the next wait
    // is 12.0 - 11.03 = 0.97 s, so lateness does not add up.
    due += seconds;
    co_await WaitSeconds{static_cast<float>(due - engine().time().time)};
    UpdateUI();
  }
}

void Button_BallSkinProduct::UpdateUI() {
  const DataManager* data = DataManager::instance.Get();
  if (!data) {
    Log::Warning("skin card " + std::to_string(skinNum) + " has no DataManager to show");
    return;
  }
  myPrice = data->point;
  if (Object* check = selectedCheck.Get()) check->SetActive(skinNum == data->selectedBallNum);
  if (Text* name = skinNameText.Get()) name->SetText(skinName);
  Text* price = skinPriceText.Get();
  if (!price) return;
  if (skinNum == data->myBallMat) {
    price->color = kInUseColor;
    price->SetText(data->IsKorean() ? "사용중" : "Using");
    return;
  }
  price->color = myPrice < skinPrice ? kUnaffordableColor : kPriceColor;
  price->SetText(std::to_string(skinPrice));
}

void Button_BallSkinProduct::OnClickButtonSkin() {
  DataManager* data = DataManager::instance.Get();
  if (!data) {
    Log::Warning("skin " + std::to_string(skinNum) +
                 " selected without a DataManager; nothing changed");
    return;
  }
  if (const std::string why = Unusable(skinNum, skinPrice); !why.empty()) {
    Log::Warning(why + "; the card cannot be selected");
    return;
  }
  const bool kor = data->IsKorean();
  if (skinNum == data->myBallMat) {
    // Back to the skin in use: nothing to pay, and "Apply" then changes nothing.
    Log::Info("사용 중인 스킨입니다.");
    Toast(kor ? inUseKor : inUseEng);
    data->selectedBallPrice = 0;
    data->selectedBallNum = skinNum;
    return;
  }
  if (data->point < skinPrice) {
    Log::Info("포인트 부족");
    Toast(kor ? tooDearKor : tooDearEng);
    return;
  }
  data->selectedBallPrice = skinPrice;
  data->selectedBallNum = skinNum;
  Log::Info("스킨 변경 완료");
}

void Button_BallSkinProduct::OnClickDecideSkin() {
  DataManager* data = DataManager::instance.Get();
  if (!data) {
    Log::Error("skin confirmed without a DataManager; nothing changed");
    return;
  }
  const int32_t skin = data->selectedBallNum;
  const int32_t price = data->selectedBallPrice;
  // Only a selection made outside OnClickButtonSkin can fail here.
  if (const std::string why = Unusable(skin, price); !why.empty()) {
    Log::Error(why + "; the confirmation changed nothing");
    return;
  }
  // The skin in use costs nothing more and changes nothing; a price the balance can no
  // longer pay (it fell since the selection) is not charged as far as it goes.
  if (skin == data->myBallMat) {
    Log::Info("skin " + std::to_string(skin) + " is already in use; nothing charged");
    OnCancelSkin();
    return;
  }
  if (data->point < price) {
    Log::Info("포인트 부족");
    data->ShowShopPrice(price);
    if (Object* shop = shopMessage.Get()) shop->SetActive(true);
    return;
  }
  Log::Info(std::to_string(skin) + "번호로 스킨 변경, " + std::to_string(price) + "지출");
  // The skin and its price in one transaction.
  data->myBallMat = skin;
  data->MinusPoint(price);
  OnCancelSkin();
  if (MachineRefill* machine = LiveMachine()) machine->Initializing();
}

// Hides the panel only; the selection in DataManager stays as it was.
void Button_BallSkinProduct::OnCancelSkin() {
  Object* panel = Panel();
  if (!panel) {
    Log::Warning("skin card " + std::to_string(skinNum) + " has no panel to hide");
    return;
  }
  panel->SetActive(false);
}

Object* Button_BallSkinProduct::Panel() {
  // The panel may be hidden when this is asked, so the search takes in inactive objects, unlike
  // the one in Start; the result is kept for later calls.
  if (!ballSkinUI) ballSkinUI = engine().FindIncludingInactive("BallSkinUI");
  return ballSkinUI.Get();
}

void Button_BallSkinProduct::RemapReferences(const CloneMap& map) {
  shopMessage = map.Map(shopMessage);
  skinNameText = map.Map(skinNameText);
  skinPriceText = map.Map(skinPriceText);
  ballSkinUI = map.Map(ballSkinUI);
  selectedCheck = map.Map(selectedCheck);
}

}  // namespace brim
