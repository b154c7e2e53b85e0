#pragma once

#include "Signal.hpp"

// The sound effects, each a mono one-shot or a seamless loop.
namespace Effects {

[[nodiscard]] Signal CoinPickup(int variant);
[[nodiscard]] Signal CoinEject();
[[nodiscard]] Signal CoinCountUp();
[[nodiscard]] Signal CoinExplosion();
[[nodiscard]] Signal LootCoins();
// 0, 1 or 2: three different crashes.
[[nodiscard]] Signal Crash(int variant);
// The three engine layers: two-second loops of whole firing cycles.
[[nodiscard]] Signal EngineIdle();
[[nodiscard]] Signal EngineHigh();
[[nodiscard]] Signal EngineAir();
[[nodiscard]] Signal EngineStart();
[[nodiscard]] Signal EngineStop();
[[nodiscard]] Signal CountDown();
[[nodiscard]] Signal Landing(int variant);
[[nodiscard]] Signal MenuClick();
[[nodiscard]] Signal MenuUpgrade();
[[nodiscard]] Signal MenuUpgradeCC();
[[nodiscard]] Signal SpeedBoost();
[[nodiscard]] Signal WinnerListAppear();
[[nodiscard]] Signal SpinningWheel();
[[nodiscard]] Signal UiStamp();
[[nodiscard]] Signal UiWhoosh(bool isIn);
[[nodiscard]] Signal UiShoutout();
[[nodiscard]] Signal CrowdCheer(bool isBig);
[[nodiscard]] Signal UnlockLevel();
[[nodiscard]] Signal Shimmer();

}  // namespace Effects
