/*
 * Registers the main menu scene first, then level select.
 */
#include "scenes/GameScenes.hpp"

#include "scenes/LevelSelectScene.hpp"
#include "scenes/MainMenuScene.hpp"

void RegisterGameScenes() {
    RegisterMainMenuScene();
    RegisterLevelSelectScene();
}
