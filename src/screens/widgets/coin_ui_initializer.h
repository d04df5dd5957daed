#pragma once

#include "engine/component.h"
#include "engine/life_token.h"

namespace torchward::engine {
class Label;
class Node;
}  // namespace torchward::engine

namespace torchward {

// A wallet label, and optionally a gem label, on any screen. It reads the profile when it
// comes to life and again every frame, so the labels follow every change of the wallet one
// frame later. The coin label shows the stored coins (IsGlobalCoinAmount), else the coins of
// the last run (IsLastRoundCoinAmount), else it is left alone; on "GameOver" the gem label is
// left alone.
class CoinUiInitializer : public engine::Component {
 public:
  CoinUiInitializer() = default;
  // The coin label is the Label on coinTextHolder (or the first one below it).
  CoinUiInitializer(engine::Node* coinTextHolder, engine::Label* gemsText, bool isGlobalCoinAmount,
                    bool isLastRoundCoinAmount);

  engine::WeakRef<engine::Node> _coinTextHolder;
  engine::WeakRef<engine::Label> _gemsText;
  bool IsGlobalCoinAmount = false;
  bool IsLastRoundCoinAmount = false;

 protected:
  void Awake() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  void Refresh();

  engine::WeakRef<engine::Label> _coinText;
};

}  // namespace torchward
