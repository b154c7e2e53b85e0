#include <gtest/gtest.h>

#include "hud/UIController.hpp"
#include "support/GameScenesFixture.hpp"

// The fixture itself: the registry builds the three scenes and the splash leads on by its button.
TEST_F(GameScenesTest, TheSplashButtonLeadsToTheMapAndTheMapsRaceButtonToARace) {
    Load("MainMenu");
    ASSERT_EQ(SceneName(), "MainMenu");
    StepSeconds(1);
    Click(Object("SplashCanvas/startBtn"));
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "LevelSelect"; }, 3));
    StepSeconds(1);
    Click(Object("LevelSelectCanvas/RaceButton"));
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "Game"; }, 3));
    EXPECT_TRUE(StepUntil([&] { return Find<UIController>() && Find<GameController>()->Bikes().size() == 5; }, 5));
}
