/*
 * Builds the strip of cups from the save and plays the celebration that follows a win. Create has
 * to run first: it stores `newestTrack` and fills `levelButtons`, which the unlock steps read.
 * UnlockNextLevel then stamps the cup before the newest, waits, and passes the newest to
 * ScrollToButtonAndUnlock, which scrolls first if that track opens a grand prix. Horizontal places
 * are fractions of the view's width, so the layout follows the size of the screen.
 */
#include "screens/LevelButtonContainer.hpp"

#include "career/GrandPrix.hpp"
#include "career/LevelController.hpp"
#include "career/SaveSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/core/Wiring.hpp"
#include "race/ReplayStore.hpp"
#include "screens/CustomButton.hpp"
#include "screens/LevelButton.hpp"
#include "track/EnvironmentDecider.hpp"

namespace {

constexpr std::string_view OWNER = "LevelButtonContainer";

void SetTexts(const std::vector<Ref<Text>>& layers, const std::string& shown) {
    for (const Ref<Text>& layer : layers) {
        if (Text* text = layer.Get()) text->text = shown;
    }
}

void PlaceTexts(const std::vector<Ref<Text>>& layers, float x) {
    for (const Ref<Text>& layer : layers) {
        if (Text* text = layer.Get()) {
            if (auto* rect = text->Object().GetComponent<RectTransform>()) rect->anchoredPosition.x = x;
        }
    }
}

std::string Headline(int grandPrix) { return "- #" + std::to_string(grandPrix) + " -"; }

bool IsCurrentTrackCompleted() {
    LevelController* championship = LevelController::Instance();
    return championship && championship->GetCurrentLevel().completed;
}

}  // namespace

// After a win the save already counts the new track, so the one before it is shown: 5 unlocked
// gives 4 while the win is uncelebrated, otherwise 5. The clamp keeps 1 from becoming 0.
int LevelButtonContainer::ShownLevel(int levelsUnlocked, bool isCurrentCompleted) {
    return GrandPrix::ClampTrack(isCurrentCompleted ? levelsUnlocked - 1 : levelsUnlocked);
}

std::string LevelButtonContainer::CupName(EnvType env) {
    const char* term = nullptr;
    switch (env) {
        case EnvType::DESERT: term = "DESERT"; break;
        case EnvType::ICE: term = "ICE"; break;
        case EnvType::BEACH: term = "BEACH"; break;
    }
    // A value outside the cases leaves no term, and the caller gets an empty name.
    if (!term) return {};
    const std::string place = Translations::Get(term);
    const std::string cup = Translations::Get("CUP");
    const Language language = SystemLanguage::Get();
    // Written without blanks, a Chinese or Japanese cup name is one word: a break would split it.
    if (language == Language::ChineseSimplified || language == Language::Chinese || language == Language::Japanese) {
        return place + cup;
    }
    return language == Language::Spanish ? cup + "\n" + place : place + "\n" + cup;
}

float LevelButtonContainer::ViewWidth() const {
    const ScrollRect* scroll = Wiring::Required(scrollRect, OWNER, "scrollRect");
    const auto* rect = scroll ? scroll->Object().GetComponent<RectTransform>() : nullptr;
    // With 0 the cups all land at the left edge and the content gets no width, which
    // ScrollToButtonAndUnlock takes as a sign to unlock without scrolling.
    return rect ? rect->sizeDelta.x : 0;
}

void LevelButtonContainer::Create() {
    // A copy: changes to the save after this show on the strip only when Create runs again.
    saveState = SaveSystem::Instance().GetState();
    newestTrack = GrandPrix::ClampTrack(saveState.LEVELS_UNLOCKED);
    // `newestTrack` is the last track unlocked, `level` the one drawn as current. They differ by
    // one after a win, which leaves the new cup locked for the celebration to open.
    const int level = ShownLevel(newestTrack, IsCurrentTrackCompleted());
    const float a = ViewWidth();
    RectTransform* content = Wiring::Required(scrollRectView, OWNER, "scrollRectView");
    if (!content || !levelButtonTemplate) return;

    for (const Ref<LevelButton>& old : levelButtons) {
        if (LevelButton* button = old.Get()) GetWorld().Destroy(button->Object());
    }
    // Emptied along with the objects, so ButtonOf searches only the cups built below.
    levelButtons.clear();

    const int finals = GrandPrix::FinalsOf(level);
    float x = FIRST_CUP * a;
    for (int n = finals - 2; n <= finals + GrandPrix::TRACKS; ++n) {
        // Skipped before `x` moves on, so a number outside the championship leaves no gap.
        if (n < 1 || n > GrandPrix::LAST_TRACK) continue;
        GameObject& made = GetWorld().Instantiate(*levelButtonTemplate, {}, 0, &content->Object());
        auto* rect = made.GetComponent<RectTransform>();
        auto* button = made.GetComponent<LevelButton>();
        if (!rect || !button) continue;
        // Anchored to the content's left edge at half height, so `x` counts from the start of the
        // strip.
        rect->anchorMin = rect->anchorMax = {0, 0.5f};
        // Must come before SetLevelIndex, which lowers a second race from the position set here.
        rect->anchoredPosition = {x, BUTTON_Y};
        made.GetTransform().localScale = {1, 1, 1};
        // The step depends on the cup just placed. In a view 1000 wide the first three stand at
        // 150, 500 and 850; if the third is a finals, the next grand prix begins at 1500.
        x += (GrandPrix::IsFinals(n) ? FINALS_STEP : CUP_STEP) * a;
        button->SetLevelIndex(n);
        if (n > level) {
            button->SetAsLocked();
        } else {
            button->SetAsUnlocked(n == level);
        }
        // Measured against `newestTrack`, not `level`: a track just won offers its trial at once,
        // though its cup still shows as current.
        OfferTimeTrial(*button, n < newestTrack);
        levelButtons.emplace_back(button);
    }

    content->sizeDelta.x = EXTRA_CONTENT * a;
    if (ScrollRect* scroll = Wiring::Required(scrollRect, OWNER, "scrollRect")) scroll->SetNormalizedPosition({0, 0});

    const int grandPrix = GrandPrix::Of(level);
    float viewScaleY = 1;
    if (const ScrollRect* scroll = Wiring::Required(scrollRect, OWNER, "scrollRect")) viewScaleY = scroll->GetTransform().localScale.y;
    for (const auto* layers : {&grandPrixHeadline, &nextGrandPrixHeadline}) {
        for (const Ref<Text>& layer : *layers) {
            if (Text* text = layer.Get()) {
                // The headlines follow the strip's vertical scale, so they keep their distance
                // from the cups when the view is scaled.
                if (auto* rect = text->Object().GetComponent<RectTransform>()) rect->anchoredPosition.y = HEADLINE_Y * viewScaleY;
            }
        }
    }
    // The two sets stand 1.32 view widths apart, nearly the 1.33 of the scroll, so the next
    // headline ends up about where the first one stood.
    PlaceTexts(grandPrixHeadline, -HEADLINE_X * a);
    PlaceTexts(nextGrandPrixHeadline, HEADLINE_X * a);
    PlaceTexts(cupName, -HEADLINE_X * a);
    PlaceTexts(nextCupName, HEADLINE_X * a);
    SetTexts(grandPrixHeadline, Headline(grandPrix));
    SetTexts(nextGrandPrixHeadline, Headline(grandPrix + 1));
    SetTexts(cupName, CupName(EnvironmentDecider::GetEnvType(level)));
    SetTexts(nextCupName, CupName(EnvironmentDecider::GetEnvType(finals + 1)));
}

void LevelButtonContainer::OfferTimeTrial(LevelButton& button, bool isWon) {
    std::optional<double> best;
    // A won track without a stored run still gets its button, only with no time.
    if (isWon) {
        if (const std::optional<Replay> run = ReplayStore::Best(button.GetLevelIndex())) best = run->PlayerTime();
    }
    button.SetTimeTrial(isWon, best);
    CustomButton* trial = Wiring::Required(button.trialButton, "LevelButton", "trialButton");
    if (!isWon || !trial) return;
    Ref<LevelButtonContainer> self(this);
    const int track = button.GetLevelIndex();
    // Takes the track number rather than the button. Create makes new buttons each time, so a
    // handler is never added twice to the same one.
    trial->onClick.Add([self, track] {
        if (self) self->onTimeTrial(track);
    });
}

LevelButton* LevelButtonContainer::ButtonOf(int index) const {
    for (const Ref<LevelButton>& ref : levelButtons) {
        if (LevelButton* button = ref.Get(); button && button->GetLevelIndex() == index) return button;
    }
    return nullptr;
}

void LevelButtonContainer::UnlockNextLevel() {
    StartSequence(UnlockSequence());
    const EnvType from = EnvironmentDecider::GetEnvType(newestTrack - 1);
    const EnvType to = EnvironmentDecider::GetEnvType(newestTrack);
    // The background fades only when the new track lies in another environment. The decider runs
    // that fade itself, alongside the stamp and the scroll.
    if (from == to) return;
    if (EnvironmentDecider* decider = Wiring::Required(envDecider, OWNER, "envDecider")) decider->StartSequence(decider->FadeEnv(to));
}

Sequence LevelButtonContainer::UnlockSequence() {
    if (LevelButton* won = ButtonOf(newestTrack - 1)) won->PlayCompleteAnimation();
    // Longer than the stamp's 0.35 seconds, so the won cup is already dimmed when the next one
    // starts to open.
    co_await WaitSeconds(UNLOCK_DELAY_SECONDS);
    ScrollToButtonAndUnlock(newestTrack);
}

void LevelButtonContainer::PlayUnlockOn(int index) const {
    if (LevelButton* button = ButtonOf(index)) button->PlayUnlockAnimation();
}

void LevelButtonContainer::ScrollToButtonAndUnlock(int index) {
    // Only the first track of a grand prix lies beyond the visible part; the others unlock in
    // place.
    if (!GrandPrix::IsFirstTrack(index)) {
        PlayUnlockOn(index);
        return;
    }
    const float a = ViewWidth();
    const RectTransform* content = Wiring::Required(scrollRectView, OWNER, "scrollRectView");
    const float contentWidth = content ? content->sizeDelta.x : 0;
    // Guards the division below; the unlock still plays, or the new cup would stay locked on the
    // map.
    if (contentWidth <= 0) {
        PlayUnlockOn(index);
        return;
    }
    Ref<ScrollRect> scroll = scrollRect;
    // A normalised position runs from 0 to 1 over the content beyond the view, so the distance is
    // divided by that width: 1330 / 1350 is about 0.985 in a view 1000 wide.
    Tweens::Float(Object(), "ScrollToNextGrandPrix", 0, NEXT_GRAND_PRIX_SCROLL * a / contentWidth, SCROLL_SECONDS,
                  Ease::QuadInOut,
                  [scroll](float position) {
                      if (ScrollRect* view = scroll.Get()) view->SetNormalizedPosition({position, 0});
                  })
        .OnComplete([self = Ref<LevelButtonContainer>(this), index] {
            // The padlock opens only once the scroll has ended and the cup is in view.
            if (LevelButtonContainer* container = self.Get()) container->PlayUnlockOn(index);
        });
}
