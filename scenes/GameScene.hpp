#pragma once

#include <string_view>

#include "base/Services.hpp"

class Scene;

// How the next "Game" scenes are built: set by the command line, kept for the run. One object,
// made with the game's services.
class GameSceneOptions : public Service<GameSceneOptions> {
public:
    bool isAutoplay = false;
};

// The "Game" scene: one race of the championship's current track, with the environment, the
// track generator, the bikes, the camera rig and the race screen.
class GameScene {
public:
    static constexpr std::string_view NAME = "Game";

    static void Register();
    static void Build(Scene& scene);
    // The bot driver rides the player's bike and the how-to-play popup is skipped (headless play,
    // demos). Read when the scene is built.
    static void SetAutoplay(bool isAutoplay);
    [[nodiscard]] static bool IsAutoplay();
};
