#pragma once

#include <string>
#include <vector>

#include "career/SaveState.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/sequence/Sequence.hpp"
#include "screens/LevelButton.hpp"
#include "track/EnvType.hpp"

class EnvironmentDecider;
class LevelButton;
class RectTransform;
class ScrollRect;
class Text;
struct Prefab;

// The strip of the championship map: the cups of the current grand prix and the next, their
// headlines and cup names, and after a win the stamp, the scroll to the next grand prix and the
// unlock. A won cup offers its time trial.
class LevelButtonContainer : public Component {
public:
    static constexpr float UNLOCK_DELAY_SECONDS = 0.4f;
    static constexpr float SCROLL_SECONDS = 1;
    // From the start of an unlock to the end of its last animation (stamp, scroll, padlock, cup).
    static constexpr float CELEBRATION_SECONDS =
        UNLOCK_DELAY_SECONDS + SCROLL_SECONDS + LevelButton::PADLOCK_SECONDS + LevelButton::CUP_FADE_SECONDS;
    // Along the strip, in widths of the view: the first cup's place, a step between cups and the
    // wider step after a finals, the content beyond the view, and how far the scroll goes.
    static constexpr float FIRST_CUP = 0.15f;
    static constexpr float CUP_STEP = 0.35f;
    static constexpr float FINALS_STEP = 0.65f;
    static constexpr float EXTRA_CONTENT = 1.35f;
    static constexpr float NEXT_GRAND_PRIX_SCROLL = 1.33f;
    static constexpr float HEADLINE_X = 0.66f;
    static constexpr float HEADLINE_Y = -90;
    static constexpr float BUTTON_Y = -20;

    const Prefab* levelButtonTemplate = nullptr;
    Ref<ScrollRect> scrollRect;
    Ref<RectTransform> scrollRectView;
    Ref<EnvironmentDecider> envDecider;
    // Each a main text and the copies layered under it that repeat it.
    std::vector<Ref<Text>> grandPrixHeadline;
    std::vector<Ref<Text>> cupName;
    std::vector<Ref<Text>> nextGrandPrixHeadline;
    std::vector<Ref<Text>> nextCupName;
    // A won cup's time trial button was pressed, with its track.
    Event<int> onTimeTrial;

    void Create();
    void UnlockNextLevel();
    void ScrollToButtonAndUnlock(int index);

    // The track the strip shows as current: the newest, or the one just won until it is stamped.
    [[nodiscard]] static int ShownLevel(int levelsUnlocked, bool isCurrentCompleted);
    // The environment's name over "CUP" (under it in Spanish); empty for an unknown type.
    [[nodiscard]] static std::string CupName(EnvType env);

    [[nodiscard]] const std::vector<Ref<LevelButton>>& LevelButtons() const { return levelButtons; }
    [[nodiscard]] LevelButton* ButtonOf(int index) const;
    [[nodiscard]] int NewestTrack() const { return newestTrack; }

private:
    Sequence UnlockSequence();
    [[nodiscard]] float ViewWidth() const;
    void PlayUnlockOn(int index) const;
    // A won cup: its time trial button leads to onTimeTrial, and its best time shows.
    void OfferTimeTrial(LevelButton& button, bool isWon);

    SaveState saveState;
    int newestTrack = 1;
    std::vector<Ref<LevelButton>> levelButtons;
};
