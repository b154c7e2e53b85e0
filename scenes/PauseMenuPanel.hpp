#pragma once

#include <functional>

class DebugMenu;
class GameObject;
class InfoPopup;
class MessagePopup;
class PauseMenu;
class Scene;

// The pause menu, its popups (help pages, the game's pages, the reset confirmation, notices), the
// map's settings panel with the name field, and the developer menu, as the scenes build them.
namespace PauseMenuPanel {

// The race's pause menu over everything of the race, with the pause button on `hudCanvas`.
PauseMenu& BuildRaceMenu(Scene& scene, GameObject& hudCanvas);
// The map's settings panel, its button on `mapCanvas`, and the name field in it.
PauseMenu& BuildSettingsPanel(Scene& scene, GameObject& mapCanvas);
// The four-page how-to-play popup on `canvas`, hidden.
InfoPopup& BuildInfoPopup(GameObject& canvas);
// A popup for the game's own pages (privacy, about, licences), on a canvas of its own over `scene`.
MessagePopup& BuildPagePopup(Scene& scene);
// The developer menu (shown by D with --dev); `addRaceCoins` also pays the race's coin count.
DebugMenu& BuildDebugMenu(Scene& scene, std::function<void(int)> addRaceCoins = {});

}  // namespace PauseMenuPanel
