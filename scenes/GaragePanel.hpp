#pragma once

class CoinCountUp;
class CustomButton;
class GameObject;
class LevelSelectController;
class ScreenTransitioner;

// The parts of the map the garage slides against.
struct GarageHooks {
    GameObject& canvas;
    GameObject& popups;
    GameObject& strip;
    CoinCountUp& coinCountUp;
    CustomButton& garageButton;
    CustomButton& raceButton;
    // The map's one-time tutorial popup, which points at the garage button.
    GameObject& tutorial;
};

// Builds the garage of "LevelSelect" one screen below the map: the bike grid and preview, the
// stat bars and the engine-class offer, the celebration and try-it popups, and the slide between
// the two views. The map's controller is wired to open and leave it.
ScreenTransitioner& BuildGarage(const GarageHooks& hooks, LevelSelectController& controller);
