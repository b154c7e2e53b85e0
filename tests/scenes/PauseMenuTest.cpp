/*
 * Drives the pause menu, the map's settings panel and the popups over them by clicks, keys and
 * typed text, and checks the result in the time scale, the sound, the save file, the replay folder
 * and the log. The fixture's helpers bring the game into a race or onto the map and open the
 * panel; the tests then address objects by their path in the scene. Many tests look twice, at the
 * state in memory and again after loading it from disk, since the two can differ. The language,
 * the developer menu's permission and the rate page are static, so TearDown puts them back after
 * every test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "audio/SoundManager.hpp"
#include "career/SaveState.hpp"
#include "career/VanitySettings.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/ExternalPage.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/render/TextRasterizer.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "hud/UIController.hpp"
#include "race/ReplayStore.hpp"
#include "raceflow/GhostRider.hpp"
#include "raceflow/ReplayRecorder.hpp"
#include "screens/CustomButton.hpp"
#include "screens/DebugMenu.hpp"
#include "screens/RewardScreen.hpp"
#include "screens/FocusPause.hpp"
#include "screens/InfoPopup.hpp"
#include "base/Localization.hpp"
#include "screens/MessagePopup.hpp"
#include "screens/NameField.hpp"
#include "screens/PauseMenu.hpp"
#include "support/GameScenesFixture.hpp"
#include "support/OnePlayerRun.hpp"

namespace {

const std::string MENU = "PauseCanvas/PauseMenu";
// Ends in a slash so that a child's name can be appended directly; a caller that needs the box
// itself has to cut the slash off.
const std::string BOX = MENU + "/Box/";

// The effects the menu holds: a pooled source playing something other than the music.
const AudioSource* PlayingEffect(const SoundManager& sound) {
    for (const Ref<AudioSource>& pooled : sound.AudioSources()) {
        const AudioSource* source = pooled.Get();
        // An entry of the pool may have no source behind it any more, and the music's source can
        // be among the entries, so both are passed over along with the silent ones.
        if (!source || source == sound.MusicSource() || !source->IsPlaying()) continue;
        // The source is recognised by its clip: any of the coin pickup's clips will do, so the
        // answer doesn't depend on which of them was picked.
        for (const auto& clip : sound.coinPickup.clips) {
            if (clip && source->Clip() == clip) return source;
        }
    }
    // Null means that no coin sound is playing; a caller has to check for it before using the
    // result.
    return nullptr;
}

}  // namespace

// Fixture for the race's pause menu and the map's settings, which are the same PauseMenu object
// path in two scenes. Helpers that assert return early only from themselves, so tests call them
// inside ASSERT_NO_FATAL_FAILURE.
class PauseMenuTest : public GameScenesTest {
protected:
    // What is reset here outlives the world that the base class takes down. Without it a test that
    // switches to Spanish or allows the developer menu would change the tests that run after it in
    // the same process.
    void TearDown() override {
        GameScenesTest::TearDown();
        SystemLanguage::ClearOverride();
        Translations::ResetForTests();
        DebugMenu::SetAllowed(false);
        LevelSelectController::ClearRatePageForTests();
    }

    void StartRace() {
        Load("Game");
        // The controller is looked up anew in each step and tested for null, because the scene may
        // not have built it yet; the ten seconds have to cover the countdown too.
        ASSERT_TRUE(StepUntil([&] { return Find<GameController>() && Find<GameController>()->IsRaceStarted(); }, 10));
    }

    // The map, reached from the splash as the player goes.
    void OpenMap() {
        Load("MainMenu");
        StepSeconds(1);
        Click(Object("SplashCanvas/startBtn"));
        ASSERT_TRUE(StepUntil([&] { return SceneName() == "LevelSelect"; }, 3));
        StepSeconds(1);
    }

    void OpenSettings() {
        Click(Object("LevelSelectCanvas/SettingsButton"));
        // Leaves the box time to scale in, so that the next click finds the buttons at their final
        // place.
        StepSeconds(0.7f);
        ASSERT_TRUE(Menu().IsOpen());
    }

    // The true lets the search find the menu while its object is inactive, as it is once closed.
    // The result is dereferenced unchecked, so this may be called only in a scene that has a menu.
    PauseMenu& Menu() const { return *Find<PauseMenu>(true); }
    // Both halves are needed: while the box scales out the object is still active although the
    // menu is already closed.
    bool IsMenuShown() const { return Object(MENU).ActiveSelf() && Menu().IsOpen(); }
    // 0 while the race is held, 1 while it runs.
    float TimeScale() const { return world->time.timeScale; }

    // Types into the settings panel's name field and ends the editing with Enter.
    void TypeName(const std::string& name) {
        // The click gives the field the focus, the typed text is taken up in the one frame
        // stepped, and Enter submits it. The wait at the end is for the notice that a refused name
        // opens.
        InputField& field = *Object(BOX + "NameField").GetComponent<InputField>();
        Click(field.Object());
        field.SetText("");
        input.typedText = name;
        StepFrames(1);
        PressKey(Key::Enter);
        StepSeconds(0.7f);
    }
};

TEST_F(PauseMenuTest, TheBackButtonOpensClosesAndOpensTheRacesMenuAgain) {
    ASSERT_NO_FATAL_FAILURE(StartRace());
    // Two full rounds, so a menu that opens only once would fail on the third press. The last
    // round leaves it closed, which the pause button's check below starts from.
    for (const bool isOpenAfter : {true, false, true, false}) {
        PressKey(Key::Escape);
        StepSeconds(0.7f);
        EXPECT_EQ(IsMenuShown(), isOpenAfter);
        EXPECT_EQ(TimeScale(), isOpenAfter ? 0.f : 1.f);
    }
    // The pause button opens it as the back button does, and the back button then closes it.
    Click(Object("RaceCanvas/PauseButton"));
    // Checked without a wait: the menu counts as open from the click on, not from the end of its
    // animation.
    EXPECT_TRUE(IsMenuShown());
    PressKey(Key::Escape);
    StepSeconds(0.7f);
    EXPECT_FALSE(IsMenuShown());
    EXPECT_EQ(SceneName(), "Game") << "the back button no longer leaves the race";
}

TEST_F(PauseMenuTest, PausingStopsTheRaceAndTheEffectsButNotTheMusicAndTheTogglesKeepEffectsHeld) {
    ASSERT_NO_FATAL_FAILURE(StartRace());
    SoundManager& sound = *SoundManager::Instance();
    StepSeconds(0.5f);
    Click(Object("RaceCanvas/PauseButton"));
    StepSeconds(0.7f);
    // Time and position are taken once the menu is up, so any later change means that something
    // moved during the pause.
    const float raceTime = Find<GameController>()->RaceTime();
    const Vec3 bike = Find<GameController>()->Player()->GetTransform().Position();
    // An effect started under the menu, as a coin picked up in the frame of the press would be.
    sound.OnCoinPickup();
    const AudioSource* effect = PlayingEffect(sound);
    ASSERT_NE(effect, nullptr) << "the coin pickup plays";
    // This effect began after the menu had opened, so it is held here explicitly; the checks below
    // then ask whether the toggles let it loose.
    sound.PauseSFX();
    ASSERT_TRUE(effect->IsPaused());
    StepSeconds(1);
    // An exact comparison of floats is right here: a clock that stands adds nothing at all, so
    // even the smallest drift is a failure.
    EXPECT_EQ(Find<GameController>()->RaceTime(), raceTime) << "the race clock stands";
    EXPECT_EQ(Find<GameController>()->Player()->GetTransform().Position().x, bike.x) << "the bike stands";
    ASSERT_NE(sound.MusicSource(), nullptr);
    EXPECT_TRUE(sound.MusicSource()->IsPlaying()) << "the music goes on";

    // Off and on again: effects muted, then unmuted but still held while the menu is open.
    Click(Object(BOX + "Sound"));
    EXPECT_TRUE(sound.IsSFXMuted());
    // The picture beside the label must follow the state: the cross stands for muted, the
    // checkmark for audible.
    EXPECT_EQ(Object(BOX + "Sound/Toggle").GetComponent<Image>()->sprite.texture, Menu().crossSprite.texture);
    Click(Object(BOX + "Sound"));
    EXPECT_FALSE(sound.IsSFXMuted());
    EXPECT_EQ(Object(BOX + "Sound/Toggle").GetComponent<Image>()->sprite.texture, Menu().checkmarkSprite.texture);
    EXPECT_TRUE(effect->IsPaused()) << "unmuting does not wake the held effects";
    Click(Object(BOX + "Music"));
    // Muted and playing are separate states: the toggle is judged by the mute flag, as the music
    // plays on during the pause.
    EXPECT_TRUE(sound.IsMusicMuted());
    Click(Object(BOX + "Music"));
    EXPECT_FALSE(sound.IsMusicMuted());

    Click(Object(BOX + "Resume"));
    // No time is stepped between the click and this check, so a menu that released the race only
    // after its closing animation would fail.
    EXPECT_EQ(TimeScale(), 1.f) << "at once, while the box scales out";
    EXPECT_FALSE(effect->IsPaused()) << "the effects go on with the race";
    StepSeconds(0.5f);
    EXPECT_GT(Find<GameController>()->RaceTime(), raceTime);
}

// The back button means two things on the map: with the panel open it closes the panel, with the
// panel closed it leaves for the splash. One press must never do both.
TEST_F(PauseMenuTest, OnTheMapClosingThePanelLeavesTheBackButtonToTheMap) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    PressKey(Key::Escape);
    StepSeconds(0.7f);
    EXPECT_FALSE(IsMenuShown());
    EXPECT_EQ(SceneName(), "LevelSelect") << "the press closed the panel only";
    EXPECT_EQ(TimeScale(), 1.f);
    PressKey(Key::Escape);
    EXPECT_FALSE(Menu().IsOpen()) << "the back button does not open the panel on the map";
    EXPECT_TRUE(StepUntil([&] { return SceneName() == "MainMenu"; }, 3)) << "it goes back to the splash";
}

TEST_F(PauseMenuTest, APopupOverTheMenuTakesTheBackPressAlone) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    // Each round ends with the menu still open, which the next round needs for its own button. If
    // a press closed the menu as well, the failure would name the button it happened at.
    for (const char* opener : {"Help", "About", "Privacy", "Licences", "Reset"}) {
        Click(Object(BOX + opener));
        StepSeconds(0.7f);
        PressKey(Key::Escape);
        StepSeconds(0.7f);
        EXPECT_TRUE(IsMenuShown()) << opener << ": the first press closes only what the button opened";
        EXPECT_EQ(SceneName(), "LevelSelect") << opener;
    }
    // A forbidden name opens a notice of its own, a popup that no button of the list above leads
    // to.
    TypeName("idiot");
    PressKey(Key::Escape);
    StepSeconds(0.7f);
    EXPECT_TRUE(IsMenuShown()) << "the name's notice closes alone";
}

TEST_F(PauseMenuTest, ResetAsksFirstShowingTrackAndCoinsAndOnlyTheConfirmationErases) {
    SaveState& state = SaveSystem::Instance().GetState();
    // Every value differs from that of a new career, so each check after the reset proves a
    // change. The numbers also tell themselves apart in the question's text: 777 has no 4 in it,
    // so the coins cannot pass for the track.
    state.PLAYER_COINS = 777;
    state.LEVELS_UNLOCKED = 4;
    state.BIKE_UPGRADE_LEVEL = 2;
    state.PLAYER_NAME = "Kit";
    const auto& owned = VanitySettings::Instance().LoadBikes(false);
    // The third bike, index 2, is selected further down, so the catalogue must hold at least
    // three.
    ASSERT_GE(owned.size(), 3u);
    for (const auto& bike : owned) {
        if (!bike->unlocked) VanitySettings::Instance().UnlockBike(*bike);
    }
    state.SELECTED_BIKE = 2;
    StartServices();
    VanitySettings::Instance().UpdatePlayerVanityBike(owned[2]);
    // The save has to be on disk before the question is asked, because each refusal below loads it
    // back and expects the 777 coins.
    SaveSystem::Instance().SetState(state, true);
    // Puts the current track at 4, so that finding track 1 after the erasing shows that the level
    // was rebuilt too.
    LevelController::Instance()->CreateNewLevel(4);
    ASSERT_NO_FATAL_FAILURE(StartRace());
    PressKey(Key::Escape);
    StepSeconds(0.7f);

    // One way of declining the question; the name goes into the failure message, and the action is
    // stored to be run once the popup is open.
    struct Refusal {
        const char* name;
        std::function<void()> refuse;
    };
    const std::vector<Refusal> refusals{
        {"keep button", [&] { Click(Object("PausePopupCanvas/ResetConfirm/Box/Ok")); }},
        {"back button", [&] { PressKey(Key::Escape); }},
        {"Enter", [&] { PressKey(Key::Enter); }},
    };
    // The question is opened afresh for every way out, and the menu must survive each of them.
    // Enter is among the refusals: a hasty key press must not erase a career.
    for (const Refusal& refusal : refusals) {
        Click(Object(BOX + "Reset"));
        StepSeconds(0.7f);
        const std::string body = Object("PausePopupCanvas/ResetConfirm/Box/Body").GetComponent<Text>()->text;
        EXPECT_NE(body.find('4'), std::string::npos) << body;
        EXPECT_NE(body.find("777"), std::string::npos) << body;
        refusal.refuse();
        StepSeconds(0.7f);
        // Replaces the state in memory with the one on disk, so a refusal that had already written
        // a fresh save would be noticed.
        SaveSystem::Instance().LoadStateFromDisk();
        EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, 777) << refusal.name;
        EXPECT_TRUE(IsMenuShown()) << refusal.name;
    }

    Click(Object(BOX + "Reset"));
    StepSeconds(0.7f);
    Click(Object("PausePopupCanvas/ResetConfirm/Box/Erase"));
    // The erasing leads from the race to the map, so the test waits for the scene to change before
    // it looks at anything.
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "LevelSelect"; }, 3));
    EXPECT_EQ(TimeScale(), 1.f);
    const LevelInfo& first = LevelController::Instance()->GetCurrentLevel();
    EXPECT_EQ(first.index, 1);
    // The expected lengths are worked out from the engine class of a default SaveState, not from
    // the old career's class 2. A track laid out before the upgrades were reset would have the
    // wrong bounds.
    const auto [shortest, longest] = LevelController::TrackLengthBounds(1, SaveState{}.BIKE_UPGRADE_LEVEL);
    EXPECT_EQ(first.trackMinLength, shortest) << "track 1 is laid out for the new career's engine class";
    EXPECT_EQ(first.trackMaxLength, longest);
    SaveSystem::Instance().LoadStateFromDisk();
    const SaveState& reset = SaveSystem::Instance().GetState();
    // A default-built state serves as the model of a new career, so these checks follow along when
    // the starting values change.
    const SaveState fresh;
    EXPECT_EQ(reset.PLAYER_COINS, fresh.PLAYER_COINS);
    EXPECT_EQ(reset.LEVELS_UNLOCKED, 1);
    EXPECT_EQ(reset.BIKE_UPGRADE_LEVEL, fresh.BIKE_UPGRADE_LEVEL);
    EXPECT_EQ(reset.PLAYER_NAME, fresh.PLAYER_NAME);
    EXPECT_EQ(LevelController::Instance()->GetPlayerInfo()->name, Translations::Get("DEFAULT_PLAYER_NAME"));

    // Only the first bike is owned again: in the file, in the catalogue the garage shows, and on the racer.
    const auto& bikes = VanitySettings::Instance().LoadBikes(false);
    ASSERT_FALSE(bikes.empty());
    EXPECT_EQ(reset.BIKES_UNLOCKED.size(), 1u);
    EXPECT_TRUE(reset.BIKES_UNLOCKED.contains(bikes.front()->name));
    EXPECT_EQ(reset.SELECTED_BIKE, 0);
    // Holds for exactly one bike: index 0 must be unlocked and every other one locked, although
    // all of them were unlocked above.
    for (std::size_t i = 0; i < bikes.size(); ++i) EXPECT_EQ(bikes[i]->unlocked, i == 0) << bikes[i]->name;
    // Compares the bike itself, not its name: the racer has to ride the catalogue's first entry.
    EXPECT_EQ(VanitySettings::Instance().GetPlayerVanity().bike, bikes.front());
}

// A new career starts without the old one's runs: its best run of track 1 would otherwise ride as
// the new career's ghost. What the player keeps in the folder beside them stays.
TEST_F(PauseMenuTest, ErasingTheCareerErasesItsRunsSoTheOldBestRunRidesNoMore) {
    // The autoplay finishes the race without any input, which gives the track a genuine recorded
    // run. It is switched off as soon as the run is kept, since the switch is static and would
    // reach the later scenes.
    GameScene::SetAutoplay(true);
    ASSERT_NO_FATAL_FAILURE(StartRace());
    ASSERT_TRUE(StepUntil([&] { return Find<GameController>()->IsPlayerFinished(); }, 120));
    // Finishing and keeping are two steps: the recorder stores the run some time after the player
    // is through, so the file is waited for separately.
    ASSERT_TRUE(StepUntil([&] { return Find<ReplayRecorder>()->IsKept(); }, 60));
    GameScene::SetAutoplay(false);
    ASSERT_TRUE(ReplayStore::Best(1)) << "the race is track 1's best run";
    // A made-up run on track 2, so that the erasing has to go through more than the track just
    // raced.
    ASSERT_EQ(ReplayStore::Keep(OnePlayerRun(2, 50)).error, "");
    const std::filesystem::path own = temp.Write("data/Replays/my-notes.txt", "mine");

    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    Click(Object(BOX + "Reset"));
    StepSeconds(0.7f);
    Click(Object("PausePopupCanvas/ResetConfirm/Box/Erase"));
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "LevelSelect"; }, 3));
    StepSeconds(1);

    EXPECT_FALSE(std::filesystem::exists(ReplayStore::BestPath(1)));
    EXPECT_FALSE(std::filesystem::exists(ReplayStore::BestPath(2)));
    // Whatever is still in the folder must be the player's own file, so a leftover of any other
    // name or track fails here as well.
    for (const auto& entry : std::filesystem::directory_iterator(ReplayStore::Folder())) {
        EXPECT_EQ(entry.path(), own) << "only the player's own file is left";
    }
    EXPECT_EQ(SaveSystem::Instance().LastWriteError(), "");
    StartRace();
    // A ghost without a bike is no ghost: with the best run gone there is nothing for it to ride.
    EXPECT_EQ(Find<GhostRider>()->Bike(), nullptr) << "no ghost of the old career";
}

// Erasing the runs never costs the reset, and a reset that could not reach the disk leaves the old
// career its runs: it is still the one on disk at the next start.
TEST_F(PauseMenuTest, RunsThatCannotBeErasedAreReportedAndAnUnsavedResetKeepsThem) {
    // The two rows differ in one thing, whether the fresh save can reach the disk, and that
    // decides whether the old runs may be erased.
    struct Case {
        const char* name;
        bool isSaveBlocked;
    };
    for (const Case& row : {Case{"a run that cannot be removed", false}, Case{"the fresh save not written", true}}) {
        // A new start of the game on an empty data folder.
        TearDown();
        // The order matters: the old world is down, the static state is reset, the files are
        // removed, and only then is a new world built on the empty folder. Otherwise the second
        // row would start with remains of the first.
        ResetGameStateForTests();
        std::filesystem::remove_all(temp / "data");
        BuildWorld();
        // The log is judged by what it holds recently, so a message of the first row would be
        // taken for one of the second.
        Log::ClearRecent();
        // An ordinary run on track 1 that can be erased; it shows for each row whether the erasing
        // was carried out.
        ASSERT_EQ(ReplayStore::Keep(OnePlayerRun(1, 40)).error, "") << row.name;
        // A folder under a replay's name, with something in it: no removal can take it.
        const std::filesystem::path stuck = ReplayStore::BestPath(2);
        // The replay path is absolute while the helper writes to paths below the temporary folder,
        // so it is made relative first. Writing the file creates the folder that stands in the
        // replay's place.
        temp.Write(std::filesystem::relative(stuck / "inside", temp.Path()), "x");
        // The save's folder a plain file: no save can be written.
        if (row.isSaveBlocked) temp.Write("data/BinarySaveData", "x");
        // Below an upgrade's price, so the map's shop lesson stays away.
        SaveState& state = SaveSystem::Instance().GetState();
        state.PLAYER_COINS = 50;
        SaveSystem::Instance().SetState(state, true);

        ASSERT_NO_FATAL_FAILURE(OpenMap()) << row.name;
        ASSERT_NO_FATAL_FAILURE(OpenSettings()) << row.name;
        Click(Object(BOX + "Reset"));
        StepSeconds(0.7f);
        Click(Object("PausePopupCanvas/ResetConfirm/Box/Erase"));
        ASSERT_TRUE(StepUntil([&] { return SceneName() == "LevelSelect"; }, 3)) << row.name;

        // The state in memory is reset in both rows, whether or not the files could follow.
        EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, 0) << row.name << ": the reset goes on";
        EXPECT_TRUE(std::filesystem::exists(stuck / "inside")) << row.name;
        if (row.isSaveBlocked) {
            // With the save blocked the runs are not touched at all: the removable run is still
            // there, and no failed erasing is logged, because none was tried.
            EXPECT_TRUE(std::filesystem::exists(ReplayStore::BestPath(1))) << row.name;
            EXPECT_FALSE(Log::RecentlyLogged("could not be erased")) << row.name;
        } else {
            // Only this row has a save that can be read back, so the reset is confirmed from the
            // disk here and not for the blocked one.
            SaveSystem::Instance().LoadStateFromDisk();
            EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, 0) << row.name;
            EXPECT_FALSE(std::filesystem::exists(ReplayStore::BestPath(1))) << row.name;
            // The failure has to name the path. The run on track 1 is gone all the same, so one
            // file that cannot be removed doesn't stop the others from being erased.
            EXPECT_TRUE(Log::RecentlyLogged("An old replay could not be erased: " + stuck.string())) << row.name;
        }
    }
}

TEST_F(PauseMenuTest, TheNameFieldRefusesForbiddenNamesAndKeepsOthers) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    // What is typed, what must be in the save file afterwards, and whether the notice has to
    // appear.
    struct NameCase {
        const char* typed;
        const char* saved;
        bool isRefused;
    };
    // The rows run in order on one save, so a refused name expects the one before it: after "Kit",
    // typing "IDIOT" leaves "Kit". They also fix how names are matched: capitals make no
    // difference, but only the whole name counts, so "my idiot" and "Idiots" pass.
    const NameCase cases[] = {
        {"Kit", "Kit", false},
        {"idiot", "Kit", true},
        {"IDIOT", "Kit", true},
        {"imbécil", "Kit", true},
        {"笨蛋", "Kit", true},
        {"my idiot", "my idiot", false},
        {"Idiots", "Idiots", false},
        {"", "Player", false},
        {"Rider", "Rider", false},
    };
    for (const NameCase& c : cases) {
        TypeName(c.typed);
        auto& notice = *Object("PausePopupCanvas/NameMessage").GetComponent<MessagePopup>();
        EXPECT_EQ(notice.IsOpen(), c.isRefused) << c.typed;
        // An open notice would lie over the field and take the next row's input, so it is closed
        // before going on.
        if (notice.IsOpen()) notice.Close();
        StepSeconds(0.7f);
        SaveSystem::Instance().LoadStateFromDisk();
        EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_NAME, c.saved) << c.typed << ": kept on disk";
        const std::string shown = Object(BOX + "NameField").GetComponent<InputField>()->text;
        // The file holds the plain name while the field and the racer show it through
        // ShownPlayerName, which may put a translated default in its place; that is why the saved
        // and the shown name are checked separately.
        EXPECT_EQ(shown, Localization::ShownPlayerName(c.saved)) << c.typed;
        EXPECT_EQ(LevelController::Instance()->GetPlayerInfo()->name, Localization::ShownPlayerName(c.saved));
    }
}

TEST_F(PauseMenuTest, TheLanguageSwitchRebuildsTheScreenInTheNextLanguageAndIsRemembered) {
    // Fixes the starting point, as the button steps through the languages in order: from English
    // to Spanish, then Chinese, then round to English again.
    SystemLanguage::SetOverride("en");
    Translations::ResetForTests();
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    for (const char* code : {"es", "zh-Hans", "en"}) {
        ASSERT_NO_FATAL_FAILURE(OpenSettings());
        Click(Object(BOX + "Language"));
        // The switch builds the screen again, and for a moment there may be no menu to find; hence
        // the null test before Menu(), which would dereference it. The menu is expected to come
        // back open.
        ASSERT_TRUE(StepUntil([&] { return Find<PauseMenu>(true) && Menu().IsOpen(); }, 5)) << code;
        StepSeconds(0.7f);
        EXPECT_EQ(Translations::CurrentLanguage(), code);
        // The choice must be stored as well as applied, or the next start would not know of it.
        EXPECT_EQ(SettingsStore::GetString(Localization::LANGUAGE_KEY), code);
        EXPECT_EQ(Object("LevelSelectCanvas/RaceButton/Label").GetComponent<Text>()->text, Translations::Get("START_RACE"));
        EXPECT_EQ(Object(BOX + "Title").GetComponent<Text>()->text, Translations::Get("SETTINGS"));
        // No name was ever entered, so the field shows the default one, and that has to change
        // with the language like any label.
        EXPECT_EQ(Object(BOX + "NameField").GetComponent<InputField>()->text, Translations::Get("DEFAULT_PLAYER_NAME"));
        Click(Object(BOX + "Resume"));
        StepSeconds(0.7f);
    }
    // The next start reads the choice back unless the command line names one.
    SettingsStore::SetString(Localization::LANGUAGE_KEY, "es");
    // The override goes first, so that the language found next is the stored choice and not one
    // left by the test.
    SystemLanguage::ClearOverride();
    Localization::ApplyStartLanguage("");
    EXPECT_EQ(Translations::CurrentLanguage(), "es");
    // A language named at the start wins over the stored "es".
    Localization::ApplyStartLanguage("zh-Hans");
    EXPECT_EQ(SystemLanguage::Code(), "zh-Hans");
}

TEST_F(PauseMenuTest, EveryPageAndNoticeHasItsTextsInEveryLanguage) {
    for (const char* code : {"en", "es", "zh-Hans"}) {
        SystemLanguage::SetOverride(code);
        Translations::ResetForTests();
        // Cleared for every language, so that a missing text is blamed on the language it is
        // missing in.
        Log::ClearRecent();
        ASSERT_NO_FATAL_FAILURE(OpenMap());
        ASSERT_NO_FATAL_FAILURE(OpenSettings());
        for (const char* opener : {"About", "Privacy", "Licences", "Reset"}) {
            Click(Object(BOX + opener));
            StepSeconds(0.7f);
            PressKey(Key::Escape);
            StepSeconds(0.7f);
        }
        // Brings up the one notice that is opened by typing, so its texts are looked up too.
        TypeName("idiot");
        // A missing or badly formatted text doesn't stop the game but is logged, so merely opening
        // each page and then searching the log covers all the texts on the way.
        EXPECT_FALSE(Log::RecentlyLogged("no text for the term")) << code;
        EXPECT_FALSE(Log::RecentlyLogged("does not format")) << code;
    }
}

TEST_F(PauseMenuTest, LosingTheWindowPausesTheRaceAndHoldsTheMusicUntilItIsBack) {
    ASSERT_NO_FATAL_FAILURE(StartRace());
    const SoundManager& sound = *SoundManager::Instance();
    ASSERT_TRUE(sound.MusicSource()->IsPlaying());
    // Only the input's focus flag changes, as when the player switches to another window; the
    // frames let the game notice it.
    input.isWindowFocused = false;
    StepFrames(2);
    EXPECT_TRUE(Menu().IsOpen()) << "the race paused";
    EXPECT_EQ(TimeScale(), 0.f);
    EXPECT_TRUE(sound.MusicSource()->IsPaused());
    input.isWindowFocused = true;
    StepFrames(2);
    EXPECT_TRUE(sound.MusicSource()->IsPlaying()) << "the music is back with the window";
    // Focus alone must not start the race again: the music resumes by itself, the race only by the
    // player's own key press.
    EXPECT_TRUE(Menu().IsOpen()) << "the race waits for the player";
    PressKey(Key::Escape);
    EXPECT_EQ(TimeScale(), 1.f);
}

TEST_F(PauseMenuTest, LosingTheWindowOnTheMapHoldsOnlyTheMusic) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    const SoundManager& sound = *SoundManager::Instance();
    ASSERT_TRUE(sound.MusicSource()->IsPlaying());
    input.isWindowFocused = false;
    StepFrames(2);
    EXPECT_TRUE(sound.MusicSource()->IsPaused());
    // There is no race to hold on the map, so the menu stays closed and time runs on; the music is
    // the only thing that waits.
    EXPECT_FALSE(Menu().IsOpen());
    EXPECT_EQ(TimeScale(), 1.f);
    input.isWindowFocused = true;
    StepFrames(2);
    EXPECT_TRUE(sound.MusicSource()->IsPlaying());
}

TEST_F(PauseMenuTest, TheDeveloperMenuComesOnDOnlyWhenTheGameAllowsIt) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    // Fetched once and used to the end, which works because the test stays in the map's scene
    // throughout.
    GameObject& panel = Object("DebugCanvas/Container");
    PressKey(Key::D);
    EXPECT_FALSE(panel.ActiveSelf()) << "a player's D opens no cheats";
    DebugMenu::SetAllowed(true);
    // A D typed into the name field is a letter of the name.
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    InputField& field = *Object(BOX + "NameField").GetComponent<InputField>();
    Click(field.Object());
    // A real key press arrives twice, as a letter and as a key, so both are given here. The field
    // must take the letter while the menu ignores the key.
    input.typedText = "d";
    PressKey(Key::D);
    EXPECT_FALSE(panel.ActiveSelf()) << "no cheats while the name is typed";
    EXPECT_EQ(field.text.back(), 'd');
    // Enter ends the editing and Escape closes the panel; only then is D free to open the
    // developer menu.
    PressKey(Key::Enter);
    PressKey(Key::Escape);
    StepSeconds(0.7f);
    PressKey(Key::D);
    EXPECT_TRUE(panel.ActiveSelf());
    // Read just before the click, so the check is on the amount added and not on a total that
    // depends on the save.
    const int coins = SaveSystem::Instance().GetState().PLAYER_COINS;
    Click(Object("DebugCanvas/Container/GetCoins"));
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, coins + DebugMenu::CHEAT_COINS);
    Click(Object("DebugCanvas/Container/OpenLootCrate"));
    const RewardScreen* reward = Find<RewardScreen>();
    ASSERT_NE(reward, nullptr) << "the crate opens on the map's reward screen";
    EXPECT_NE(reward->Crate(), nullptr);
    // The same key closes the menu it opened.
    PressKey(Key::D);
    EXPECT_FALSE(panel.ActiveSelf());
}

// Sixteen of the widest letters stay inside the field, left of its pencil; a seventeenth is
// refused with a word, not dropped silently; a refused name stays out of the log.
TEST_F(PauseMenuTest, TheNameFieldFitsSixteenLettersAndSaysWhenTheNameIsTooLong) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    GameObject& hint = Object(BOX + "NameField/TooLong");
    EXPECT_FALSE(hint.ActiveSelf());
    // Sixteen letters, exactly the limit, and W for its width: if this name fits, narrower ones do
    // as well.
    TypeName("WWWWWWWWWWWWWWWW");
    EXPECT_FALSE(hint.ActiveSelf()) << "sixteen letters are allowed";
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_NAME, "WWWWWWWWWWWWWWWW");
    StepFrames(2);
    const Text& shown = *Object(BOX + "NameField/Text").GetComponent<Text>();
    // The width of the text's own rectangle, which is narrower than the field because the pencil
    // stands beside it.
    const float room = Object(BOX + "NameField/Text").GetComponent<RectTransform>()->sizeDelta.x;
    TextStyle drawn;
    // Takes the size the field has chosen for this name at this moment and renders the name again
    // with it, unwrapped, so that the real pixel width can be compared.
    drawn.fontName = shown.fontName;
    drawn.pixelSize = static_cast<int>(shown.fontSize);
    const auto texture = TextRasterizer::Render("WWWWWWWWWWWWWWWW", drawn);
    ASSERT_NE(texture, nullptr);
    EXPECT_LE(static_cast<float>(texture->Width()), room) << "inside the box, which ends before the pencil";
    TypeName("Kit");
    StepFrames(2);
    // Copied as a value, since shown refers to the live text and its size changes with the next
    // name.
    const float shortSize = shown.fontSize;
    TypeName("WWWWWWWWWWWWWWWW");
    StepFrames(2);
    EXPECT_LT(shown.fontSize, shortSize) << "a long name is drawn smaller";

    InputField& field = *Object(BOX + "NameField").GetComponent<InputField>();
    Click(field.Object());
    field.SetText("");
    // Nine letters, a space and seven letters make 17 characters, one more than fits. The field
    // keeps the first 16 and loses only the final s.
    input.typedText = "Seventeen letters";
    StepFrames(1);
    EXPECT_TRUE(hint.ActiveSelf()) << "the seventeenth letter is refused with a word";
    EXPECT_EQ(field.text, "Seventeen letter");
    PressKey(Key::Enter);
    // Waits just past the time the hint stays up, with 0.2 seconds to spare for the frames.
    StepSeconds(NameField::TOO_LONG_HINT_SECONDS + 0.2f);
    EXPECT_FALSE(hint.ActiveSelf());

    // Everything logged before is dropped, so the two checks see only what the refusal writes: the
    // reason, without the word itself.
    Log::ClearRecent();
    TypeName("idiot");
    EXPECT_FALSE(Log::RecentlyLogged("idiot")) << "the refused word is not written to the log";
    EXPECT_TRUE(Log::RecentlyLogged("forbidden list"));
    auto& notice = *Object("PausePopupCanvas/NameMessage").GetComponent<MessagePopup>();
    if (notice.IsOpen()) notice.Close();
}

// Backspace deletes as often as it is pressed, even twice within one frame, and in its place among
// the letters typed: "Kit", two presses, "m" reads "Km"; then the name field is full, a press
// frees a place and the next letter fits.
TEST_F(PauseMenuTest, EveryBackspaceInAFrameTakesOffOneLetterInTheOrderTyped) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    InputField& field = *Object(BOX + "NameField").GetComponent<InputField>();
    Click(field.Object());
    field.SetText("");
    input.typedText = "Kit";
    // Both presses happen before a frame is stepped. A field that only asks whether the key went
    // down in this frame would count one and leave "Kim".
    for (int press = 0; press < 2; ++press) {
        input.PressKey(Key::Backspace);
        input.ReleaseKey(Key::Backspace);
    }
    // Appended, not assigned, so that the letters already waiting in this frame stay. In order the
    // field goes from "Kit" to "Ki" to "K" and then to "Km".
    input.typedText += "m";
    StepFrames(1);
    EXPECT_EQ(field.text, "Km");
    field.SetText("WWWWWWWWWWWWWWWW");
    // The field is full with sixteen letters, so X is refused; the press then takes off the last W
    // and Y gets its place. Handling all the letters first would refuse Y too and end with fifteen
    // W.
    input.typedText = "X";
    input.PressKey(Key::Backspace);
    input.typedText += "Y";
    StepFrames(1);
    EXPECT_EQ(field.text, "WWWWWWWWWWWWWWWY");
    PressKey(Key::Enter);
    StepSeconds(0.7f);
}

TEST_F(PauseMenuTest, TheFirstRacesHelpButtonHoldsTheRaceAndItsPagesTurnByButtonOrArrowWithoutWrapping) {
    // Removing this key makes the next race count as the first one, which is what brings up the
    // help button.
    SettingsStore::DeleteKey(GameController::TUTORIAL_KEY);
    Load("Game");
    auto& help = *Object("PausePopupCanvas/InfoPopup").GetComponent<InfoPopup>();
    ASSERT_TRUE(StepUntil([&] { return Object("RaceCanvas/HelpButton").ActiveSelf(); }, 2));
    Click(Object("RaceCanvas/HelpButton"));
    ASSERT_TRUE(help.IsOpen());
    // Writes the numbers of the visible pages one after another as digits: page 3 alone gives 3,
    // while pages 2 and 3 together would give 23 and none gives 0. One comparison thus also shows
    // that no second page is up.
    const auto shownPage = [&] {
        int shown = 0;
        for (size_t i = 0; i < help.pages.size(); ++i) {
            if (help.pages[i]->ActiveSelf()) shown = shown * 10 + static_cast<int>(i) + 1;
        }
        return shown;
    };
    const std::string popup = "PausePopupCanvas/InfoPopup/Box/";
    // Once the box has scaled in.
    StepSeconds(0.7f);
    EXPECT_EQ(shownPage(), 1);
    EXPECT_FALSE(Object(popup + "Previous").ActiveSelf());
    // Called directly because the button is hidden on the first page and cannot be clicked; the
    // limit must hold in the method too.
    help.OnPreBtn();
    EXPECT_EQ(shownPage(), 1) << "no wrap backwards";
    for (int expected : {2, 3, 4}) {
        Click(Object(popup + "Next"));
        EXPECT_EQ(shownPage(), expected);
    }
    EXPECT_FALSE(Object(popup + "Next").ActiveSelf());
    help.OnNextBtn();
    EXPECT_EQ(shownPage(), 4) << "no wrap forwards";
    // The arrow keys turn them too, without wrapping.
    for (int expected : {3, 2, 1, 1}) {
        PressKey(Key::Left);
        EXPECT_EQ(shownPage(), expected) << "left arrow";
    }
    for (int expected : {2, 3, 4, 4}) {
        PressKey(Key::Right);
        EXPECT_EQ(shownPage(), expected) << "right arrow";
    }

    // Long enough for a countdown that was not held to show itself by starting the race.
    StepSeconds(4);
    EXPECT_FALSE(Find<GameController>()->IsRaceStarted()) << "held while the help is open";
    PressKey(Key::Escape);
    EXPECT_FALSE(help.IsOpen()) << "the back press closes the help";
    // The help lies over the pause menu even when it is opened from the race, so it takes two
    // presses of the back button to get riding again.
    EXPECT_TRUE(Menu().IsOpen()) << "back to the pause menu it opened over";
    PressKey(Key::Escape);
    EXPECT_TRUE(StepUntil([&] { return Find<GameController>()->IsRaceStarted(); }, 6)) << "the countdown ran on";
}

TEST_F(PauseMenuTest, TheRaceOverEndsPausing) {
    ASSERT_NO_FATAL_FAILURE(StartRace());
    // Called directly in place of riding the race to its end; from here on neither the key nor the
    // button may open the menu.
    Find<GameController>()->RemovePauseHandler();
    PressKey(Key::Escape);
    EXPECT_FALSE(Menu().IsOpen());
    EXPECT_FALSE(Object("RaceCanvas/PauseButton").ActiveSelf());
}

TEST_F(PauseMenuTest, AnUnnamedPlayerRacesUnderTheTranslatedDefaultName) {
    // The language, the name in the save, and the name the racer must carry.
    struct NameCase {
        const char* code;
        const char* saved;
        const char* raced;
    };
    // "Player" is the stored form of a name never chosen and is translated, while "Kit" stays as
    // it is in the same language.
    const NameCase cases[] = {{"es", "Player", "Jugador"}, {"zh-Hans", "Player", "玩家"}, {"es", "Kit", "Kit"}};
    for (const NameCase& c : cases) {
        SystemLanguage::SetOverride(c.code);
        Translations::ResetForTests();
        SaveState& state = SaveSystem::Instance().GetState();
        state.PLAYER_NAME = c.saved;
        SaveSystem::Instance().SetState(state, false);
        // The services have to be running first, since the next line goes through the level
        // controller's instance.
        StartServices();
        LevelController::Instance()->UpdatePlayerName(c.saved);
        ASSERT_NO_FATAL_FAILURE(StartRace());
        // The player's entry is the first in the race's list of bikes.
        EXPECT_EQ(Find<GameController>()->BikeInfos().front()->name, c.raced) << c.code << " " << c.saved;
    }
}

// The game has no web site: its pages are shown in the game, and the one real address (the rate
// button's) opens only when the player presses that button.
TEST_F(PauseMenuTest, OnlyTheRateButtonOpensAPageOutsideTheGame) {
    std::vector<std::string> opened;
    // Takes the place of the real opener, so no browser starts and every address asked for is
    // recorded. It holds a reference to the local list, so it must be removed before the test
    // returns.
    ExternalPage::SetOpener([&](std::string_view url) {
        opened.emplace_back(url);
        return true;
    });
    LevelSelectController::SetRatePageForTests("https://rate.flipwheel.example/");
    Load("MainMenu");
    StepSeconds(1);
    // The splash has a popup of its own for its pages, on another canvas than the one the map's
    // settings use.
    Click(Object("SplashCanvas/policy_btn"));
    StepSeconds(0.7f);
    EXPECT_TRUE(Object("PageCanvas/PagePopup").GetComponent<MessagePopup>()->IsOpen()) << "the splash's privacy page";
    EXPECT_EQ(Object("PageCanvas/PagePopup/Box/Title").GetComponent<Text>()->text, Translations::Get("PRIVACY_TITLE"));
    PressKey(Key::Escape);
    StepSeconds(0.7f);
    Click(Object("SplashCanvas/startBtn"));
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "LevelSelect"; }, 3));
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    for (const char* page : {"About", "Privacy", "Licences"}) {
        Click(Object(BOX + page));
        StepSeconds(0.7f);
        EXPECT_TRUE(Object("PausePopupCanvas/PagePopup").GetComponent<MessagePopup>()->IsOpen()) << page;
        PressKey(Key::Escape);
        StepSeconds(0.7f);
    }
    // The message is built with a test for emptiness, because front() on an empty vector is
    // undefined.
    EXPECT_TRUE(opened.empty()) << "opened " << (opened.empty() ? "" : opened.front());
    Click(Object(BOX + "Rate"));
    // An ASSERT, since the next line reads the first entry; one press must open exactly one page.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front(), "https://rate.flipwheel.example/");
    // Takes out the opener that refers to the list above, which ends with this test.
    ExternalPage::SetOpener({});
    LevelSelectController::ClearRatePageForTests();
}

// Resume and pause again at once: the menu comes back over its own closing animation, stops the
// game again and stays up, and the back button still closes it.
TEST_F(PauseMenuTest, PausingAgainWhileTheMenuClosesStopsTheGameAndKeepsTheMenuUp) {
    ASSERT_NO_FATAL_FAILURE(StartRace());
    PressKey(Key::Escape);
    StepSeconds(0.7f);
    // No time is stepped between this click and the key press that follows, so the press falls
    // into the closing animation.
    Click(Object(BOX + "Resume"));
    EXPECT_EQ(TimeScale(), 1.f);
    PressKey(Key::Escape);
    // Longer than the animation, so that its end, which would hide the menu, has come and gone
    // before the check.
    StepSeconds(1);
    EXPECT_TRUE(IsMenuShown()) << "the end of the closing fade does not hide the reopened menu";
    EXPECT_EQ(TimeScale(), 0.f);
    PressKey(Key::Escape);
    StepSeconds(1);
    EXPECT_FALSE(Object(MENU).ActiveSelf());
    EXPECT_EQ(TimeScale(), 1.f);
}

// Every button of the map's settings, the race's menu and the options popup lies whole inside its box
// and clear of every other one, with and without the Rate button, in the longest of the languages.
TEST_F(PauseMenuTest, NoButtonOfTheMenusCoversAnotherOrLeavesItsBox) {
    // Checks every button below the given box against the box's edges and against each other. It
    // is a lambda without a result so that it can use ASSERT, which then leaves only this check
    // and not the whole test.
    const auto checkBox = [&](const std::string& boxPath, const std::string& what) {
        GameObject& box = Object(boxPath);
        // Works the layout out now, so that the rectangles read below belong to the present texts
        // and buttons.
        box.GetComponentInParent<Canvas>()->Layout();
        const UIRect outer = box.GetComponent<RectTransform>()->WorldRect();
        std::vector<CustomButton*> buttons;
        box.GetComponentsInChildren(buttons);
        // Without this a wrong path or an empty box would pass, as there would be nothing to
        // compare.
        ASSERT_GE(buttons.size(), 2u) << what;
        for (size_t i = 0; i < buttons.size(); ++i) {
            const UIRect rect = buttons[i]->Object().GetComponent<RectTransform>()->WorldRect();
            const std::string name = what + ": " + buttons[i]->Object().Name();
            // Touching the edge of the box is allowed; only going past it counts as leaving.
            EXPECT_TRUE(rect.x >= outer.x && rect.y >= outer.y && rect.XMax() <= outer.XMax() && rect.YMax() <= outer.YMax())
                << name << " leaves the box";
            // Starts behind i, so each pair is looked at once and no button is compared with
            // itself.
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const UIRect other = buttons[j]->Object().GetComponent<RectTransform>()->WorldRect();
                const UIRect common = rect.Intersect(other);
                // An overlap needs both a width and a height. Buttons from 0 to 10 and from 10 to
                // 20 share only an edge, a width of 0, and pass; one starting at 9 would share a
                // strip 1 wide.
                EXPECT_TRUE(common.width <= 0 || common.height <= 0)
                    << name << " covers " << buttons[j]->Object().Name();
            }
        }
    };
    SystemLanguage::SetOverride("es");
    Translations::ResetForTests();
    // The round without the button has to come first: the page set in the second one stays until
    // TearDown clears it.
    for (const bool ratePage : {false, true}) {
        SCOPED_TRACE(ratePage ? "with the Rate button" : "without the Rate button");
        if (ratePage) LevelSelectController::SetRatePageForTests("https://rate.flipwheel.example/");
        ASSERT_NO_FATAL_FAILURE(OpenMap());
        ASSERT_NO_FATAL_FAILURE(OpenSettings());
        // Cuts off the trailing slash, which turns the prefix for children into the path of the
        // box itself.
        checkBox(BOX.substr(0, BOX.size() - 1), "the map's settings");
        Click(Object(BOX + "Options"));
        StepSeconds(0.7f);
        checkBox("PausePopupCanvas/OptionsPanel/Box", "the options");
        // Loads the race afresh, which leaves the map and its open panels behind; the same box
        // path now leads to the race's own menu.
        ASSERT_NO_FATAL_FAILURE(StartRace());
        PressKey(Key::Escape);
        StepSeconds(0.7f);
        ASSERT_TRUE(IsMenuShown());
        checkBox(BOX.substr(0, BOX.size() - 1), "the race's menu");
    }
}
