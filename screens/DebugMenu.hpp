#pragma once

#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class GameObject;
class Text;

// The developer's cheat menu, on the D key. Only a game started with --dev has it: in a keyboard
// game a player's stray D must not open cheats.
class DebugMenu : public Component {
public:
    static constexpr int CHEAT_COINS = 100000;
    static constexpr int CHEAT_TRACKS = 10;

    Ref<GameObject> container;
    // Shows the balance; may be absent.
    Ref<Text> coinText;
    // The race's coin count takes the cheat coins too; unset outside the race.
    std::function<void(int)> addRaceCoins;

    static void SetAllowed(bool isAllowed);
    [[nodiscard]] static bool IsAllowed();

    void Update() override;

    void GetPoints();
    void GetCoins();
    void UnlockAllBikes();
    void ResetData();
    void UnlockAllLevels();
    void WinRace();
    void OpenLootCrate();
    void NextCCLevel();
};
