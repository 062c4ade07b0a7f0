// Button_BallSkinProduct: one product card of the skin panel, standing for the skin
// skinNum (an index into BallManager's BallMat). Selecting the card records the skin
// and its price in DataManager; confirming (bound from the panel's confirm button to
// any card) pays for the last selection, applies it and rebuilds the machine so that
// new balls take the new material. Skins are never owned: every confirmation pays.
//
// Hooks: Start (when the card is first active, i.e. the panel's first opening) finds
// the panel "BallSkinUI" and starts the refresh: at once, then every 1 s of game time. A
// hidden panel ends its cards' sequences, so OnEnable starts the refresh again each time
// the panel is shown after that.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace brim {

class Object;
class Text;

class Button_BallSkinProduct : public ComponentOf<Button_BallSkinProduct> {
 public:
  BRIM_COMPONENT(Button_BallSkinProduct)

  std::string skinName;       // display name (scene)
  int32_t skinPrice = 0;      // price in points (scene); a negative price is never offered
  int32_t skinNum = 0;        // skin index, into BallManager::BallMat (scene)
  int32_t myPrice = 0;        // the balance as last copied by the refresh
  Ref<Text> skinNameText;     // name label (scene)
  Ref<Text> skinPriceText;    // price label: the price, or "Using" for the skin in use (scene)
  Ref<Object> ballSkinUI;     // the panel, found by name when the card starts
  Ref<Object> selectedCheck;  // the card's selected mark (scene)
  Ref<Object>
      shopMessage;  // the "not enough coins" message, shown when a confirm can't be paid (scene)
  // Toasts of a refused selection, in both languages (scene): a price above the balance,
  // the skin already in use.
  std::string tooDearKor, tooDearEng;
  std::string inUseKor, inUseEng;

  static constexpr float kRefreshSeconds = 1.0f;          // = 1 // game seconds between refreshes
  static constexpr Color kInUseColor{0, 0, 1, 1};         // price label of the skin in use
  static constexpr Color kUnaffordableColor{1, 0, 0, 1};  // price above the balance
  static constexpr Color kPriceColor{0, 0, 0, 1};

  // The card's refresh: balance copy, selected mark, name and price labels.
  void UpdateUI();
  void OnClickButtonSkin();
  void OnClickDecideSkin();
  void OnCancelSkin();

  void Start() override;
  void OnEnable() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  Sequence WaitAndUpdateUI(float seconds);
  void StartRefresh();
  // The panel; looked up at once when asked for before the card's start found it.
  Object* Panel();

  SequenceHandle refresh_;
  bool refreshStarted_ = false;  // the card's start has run its refresh once
};

}  // namespace brim
