#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class Text;

// "LevelSelect" until the championship map is built: it names the next track and races it; the
// back button and the on-screen back button both return to "MainMenu".
class LevelSelectPlaceholder : public Component {
public:
    Ref<Text> trackLabel;

    void Start() override;
    void OnDestroy() override;
    void BackToMenu();
    // Readies the newest track (after a win it is a new one), saves and opens the race.
    void StartRace();
};
