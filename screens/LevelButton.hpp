#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"
#include "track/EnvType.hpp"

class Button;
class CustomButton;
class GameObject;
class Image;
class Text;

// One cup of the championship map: a track's label ("RACE 1", "RACE 2", "FINALS"), its grand
// prix's cup picture and whether it is locked, the one to race next, or done (stamped). The cup
// itself is never pressed; a won cup has a time trial button on it and shows its best time.
class LevelButton : public Component {
public:
    static constexpr Color lockColor{0, 0, 0, 0.5882353f};
    static constexpr Color unlockColor{1, 1, 1, 1};
    // The second race of a grand prix sits lower, so the strip reads as a path.
    static constexpr float SECOND_RACE_DROP = 52;
    static constexpr float STAMP_SECONDS = 0.35f;
    static constexpr float STAMP_START_SCALE = 1.75f;
    static constexpr float PADLOCK_SECONDS = 0.6f;
    static constexpr float CUP_FADE_SECONDS = 1;
    static constexpr float CUP_FADE_START_ALPHA = 0.75f;

    Ref<Text> text;
    Ref<Image> cupImage;
    Ref<Image> lockImage;
    Ref<Image> completeStamp;
    Ref<GameObject> flagImage;
    Ref<GameObject> shine;
    // Clips the glint that sweeps over the current cup.
    Ref<GameObject> mask;
    Ref<Button> actualButton;
    // On a won cup: races the track alone against its best run.
    Ref<CustomButton> trialButton;
    // Over the cup: the player's best time on the track, when one is kept.
    Ref<Text> bestTime;
    // Indexed by EnvType.
    std::array<Sprite, ENV_TYPE_COUNT> sprites;

    void Awake() override;
    void Update() override;

    void SetLevelIndex(int index);
    [[nodiscard]] int GetLevelIndex() const { return levelIndex; }
    void SetAsLocked();
    void SetAsUnlocked(bool currentLevel);
    void PlayCompleteAnimation();
    void PlayUnlockAnimation();
    // A won cup offers the time trial and shows the best time (seconds) if there is one.
    void SetTimeTrial(bool isOffered, std::optional<double> bestSeconds);

    // "Best 41.23 s" in the player's language.
    [[nodiscard]] static std::string BestTimeText(double seconds);

private:
    // Grey and dimmed (locked or done), or in its own colours (the current track).
    void SetCupLit(bool isLit) const;
    void SetCurrentLook(bool isCurrent) const;

    int levelIndex = 0;
    float shineClock = 0;
};
