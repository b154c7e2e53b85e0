#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/RandomStream.hpp"
#include "engine/core/Ref.hpp"

class GameObject;
class SpinChecker;
class TextRenderer;

// Pops an "x N" counter out of its bike for every turn completed in the air. The counter is a
// child object, made at start when the bike has none, and idle (inactive) between turns.
class SpinCounter : public Component {
public:
    static constexpr float POP_SECONDS = 1;
    static constexpr float GROW_SECONDS = 0.75f;
    static constexpr float FADE_SECONDS = 1.75f;
    static constexpr float TEXT_PIXELS = 24;

    Ref<SpinChecker> spinChecker;
    Ref<GameObject> spinCounterObject;
    Ref<TextRenderer> spinCounterText;

    void Start() override;
    void OnDestroy() override;

    void ShowSpins(int spins);

private:
    [[nodiscard]] int BikeSortingOrder() const;

    // The counter's throw is cosmetic: its own stream, never the race's.
    RandomStream throwDraws;
};
