/*
 * Runs a button that alternates between a countdown and a ready crate, driven by one saved
 * timestamp. Update compares that stamp with the clock each frame and switches the texts, badge,
 * wobble and interactable flag. A press on a ready crate passes from OnClick through the optional
 * question to PlayVideo, and a watched video leads to OnAdWatched, which hands over the crate and
 * stamps the time. Readiness is worked out anew at each of these steps, because time passes
 * between them.
 */
#include "screens/TimedLootCrate.hpp"

#include "screens/ScreenSwitches.hpp"

#include "ads/AdController.hpp"
#include "ads/SDK.hpp"
#include "career/LootCrate.hpp"
#include "career/SaveSystem.hpp"
#include "career/Wallet.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/ui/Text.hpp"
#include "engine/core/Wiring.hpp"
#include "screens/RewardScreen.hpp"
#include "screens/VideoQuestion.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace {

constexpr std::string_view OWNER = "TimedLootCrate";

// The clock lives in ScreenSwitches and is an empty function unless one was set, in which case the
// system clock answers.
std::chrono::system_clock::time_point Now() {
    const TimedLootCrate::Clock& clock = ScreenSwitches::Instance().crateClock;
    return clock ? clock() : std::chrono::system_clock::now();
}

bool UsesCjkIcon() {
    const Language language = SystemLanguage::Get();
    return language == Language::ChineseSimplified || language == Language::Chinese || language == Language::Japanese;
}

}  // namespace

std::chrono::system_clock::time_point TimedLootCrate::EpochStart() {
    using namespace std::chrono;
    return sys_days{year{2010} / January / 1} + hours{8};
}

void TimedLootCrate::SetClockForTests(Clock clock) { ScreenSwitches::Instance().crateClock = std::move(clock); }

std::int64_t TimedLootCrate::GetTimestamp() {
    using namespace std::chrono;
    return duration_cast<seconds>(Now() - EpochStart()).count();
}

// 3725 gives "01:02:05". Hours wrap at 24, so 90000 (25 hours) gives "01:00:00", and a negative
// span gives "00:00:00".
std::string TimedLootCrate::FormatTimeString(int time) {
    const int span = std::max(time, 0);
    return fmt::format("{:02}:{:02}:{:02}", span / 3600 % 24, span / 60 % 60, span % 60);
}

void TimedLootCrate::Awake() {
    // Read before the stamp below, which is worked out from the cooldown.
    timeInSecondsBetweenCrates = LootCrate::DropChances().Cooldown;
    SaveState& state = SaveSystem::Instance().GetState();
    // Zero marks a save without a stamp. The new one goes to disk at once, so the next start finds
    // it there.
    if (state.LAST_TIMED_LOOTCRATE_TIMESTAMP == 0) {
        // The first crate is ready at once.
        state.LAST_TIMED_LOOTCRATE_TIMESTAMP = static_cast<int>(Wallet::FirstFreeCrateStamp(GetTimestamp(), timeInSecondsBetweenCrates));
        SaveSystem::Instance().SaveStateToDisk();
    }
    lastTimestamp = state.LAST_TIMED_LOOTCRATE_TIMESTAMP;
    SetAnimationOn(false);
    const bool isCjk = UsesCjkIcon();
    if (GameObject* cn = Wiring::Required(boxIcon_cn, OWNER, "boxIcon_cn")) cn->SetActive(isCjk);
    if (GameObject* en = Wiring::Required(boxIcon_en, OWNER, "boxIcon_en")) en->SetActive(!isCjk);
    onClick.Add(*this, &TimedLootCrate::OnClick);
}

void TimedLootCrate::OnDestroy() { AdController::OnAdWatched.Remove(*this, &TimedLootCrate::OnAdWatched); }

int TimedLootCrate::RemainingSeconds() const {
    // A stamp far from the clock is held to what an int says: past the cooldown either way.
    const std::int64_t remaining = Wallet::SecondsUntilFreeCrate(lastTimestamp, GetTimestamp(), timeInSecondsBetweenCrates);
    // Clamped before the cast to int: 3000000000 becomes 2147483647, where a plain cast would wrap
    // to a negative number and make the crate look ready.
    return static_cast<int>(std::clamp<std::int64_t>(remaining, -std::int64_t{1} << 31, (std::int64_t{1} << 31) - 1));
}

bool TimedLootCrate::IsReady() const { return RemainingSeconds() <= 0; }

// The save, the disk and the member copy change together. RemainingSeconds reads the member, so
// without the last line the countdown would go on from the old stamp.
void TimedLootCrate::Stamp(std::int64_t timestamp) {
    SaveState& state = SaveSystem::Instance().GetState();
    state.LAST_TIMED_LOOTCRATE_TIMESTAMP = timestamp;
    SaveSystem::Instance().SaveStateToDisk();
    lastTimestamp = timestamp;
}

void TimedLootCrate::Update() {
    int remaining = RemainingSeconds();
    // A wait longer than the cooldown can't come from normal running. With a cooldown of 14400 and
    // 15000 remaining, the log says 600 s and the stamp moves to now. The remaining time is then
    // read again so the branches below use the new stamp.
    if (remaining > timeInSecondsBetweenCrates) {
        // The clock went back past the last crate: the wait starts again from now, never longer.
        Log::Warn("The clock is {} s behind the last free crate; its wait starts again.", remaining - timeInSecondsBetweenCrates);
        Stamp(GetTimestamp());
        remaining = RemainingSeconds();
    }
    // The waiting branch runs each frame to keep the countdown text moving. The ready branch runs
    // once per change, guarded by the flag: repeating it would turn the wobble back on while
    // OnPointerDown holds the icon still.
    if (remaining > 0) {
        if (Text* text = Wiring::Required(timeText, OWNER, "timeText")) {
            text->Object().SetActive(true);
            text->text = Translations::Format("COUNT_TIME", FormatTimeString(remaining));
        }
        if (GameObject* badge = Wiring::Required(watchAdContainer, OWNER, "watchAdContainer")) badge->SetActive(false);
        if (Text* caption = Wiring::Required(captionText, OWNER, "captionText")) caption->text = Translations::Get("CRATE_WAITING");
        interactable = false;
        SetAnimationOn(false);
        ready = false;
    } else if (!ready) {
        interactable = true;
        if (Text* text = Wiring::Required(timeText, OWNER, "timeText")) {
            text->text.clear();
            text->Object().SetActive(false);
        }
        if (GameObject* badge = Wiring::Required(watchAdContainer, OWNER, "watchAdContainer")) badge->SetActive(true);
        if (Text* caption = Wiring::Required(captionText, OWNER, "captionText")) caption->text = Translations::Get("FREE_CRATE");
        SetAnimationOn(true);
        ready = true;
    }
    if (GameObject* icon = Wiring::Required(anim, OWNER, "anim")) {
        // Time adds up just while the wobble is on. The sine starts at zero, swings to
        // WOBBLE_DEGREES either side and first peaks after about 0.31 s; switched off, the icon
        // stands upright.
        if (isAnimationOn) animationSeconds += GetTime().deltaTime;
        icon->GetTransform().localRotationDegrees =
            isAnimationOn ? WOBBLE_DEGREES * std::sin(animationSeconds * WOBBLE_PER_SECOND) : 0.f;
    }
}

void TimedLootCrate::SetAnimationOn(bool isOn) {
    isAnimationOn = isOn;
    // Back to zero, so the next wobble starts from upright and not in mid-swing.
    if (!isOn) animationSeconds = 0;
}

void TimedLootCrate::OnPointerDown(const PointerEvent& event) {
    SetAnimationOn(false);
    CustomButton::OnPointerDown(event);
}

void TimedLootCrate::OnPointerUp(const PointerEvent& event) {
    // Letting go starts the wobble again just for a ready crate; during the wait the icon stays
    // still.
    SetAnimationOn(IsReady());
    CustomButton::OnPointerUp(event);
}

void TimedLootCrate::OnClick() {
    if (!IsReady() || !interactable) return;
    // The question holds this callback until the player answers, and the button may be destroyed
    // by then, so the Ref is checked before use.
    Ref<TimedLootCrate> self(this);
    if (VideoQuestion* question = Wiring::Required(videoQuestion, OWNER, "videoQuestion")) {
        question->Ask(questionPicture, Translations::Get("FREE_CRATE"), Translations::Get("FREE_CRATE_QUESTION_BODY"),
                      [self] { if (self) self->PlayVideo(); });
        return;
    }
    PlayVideo();
}

void TimedLootCrate::PlayVideo() {
    // Checked again because the question may have stood open for a while, and a clock set back in
    // that time starts a new wait.
    if (!IsReady() || !interactable) return;
    Ref<TimedLootCrate> self(this);
    SDK::RewardedVideo([self] {
        // The video ends well after the request, so both the button and the crate's readiness are
        // checked once more before anything is given.
        if (!self || !self->IsReady()) return;
        self->interactable = false;
        self->OnAdWatched();
    });
}

void TimedLootCrate::OnAdWatched() {
    AdController::OnAdWatched.Remove(*this, &TimedLootCrate::OnAdWatched);
    RewardScreen* screen = Wiring::Required(rewardScreen, OWNER, "rewardScreen");
    // Without one the crate stays ready for the next press.
    if (!screen) return;
    screen->AwardLootCrate(std::make_shared<LootCrate>(true));
    // Stamped after the award, so the new wait starts just when a crate has been handed to the
    // reward screen.
    Stamp(GetTimestamp());
}
