#pragma once

#include <string>

class GameObject;
class RewardScreen;
class Scene;

// The loot popups, as every scene shows them: a dimming overlay, the wheel with its eight
// wedges, pointer, glow and prize panels, the confetti and the buttons. `screen` is the
// RewardScreen (or video twin) already on `popup`; the builder wires it and leaves it hidden.
namespace LootScreens {

// The video screens carry a close control and a spin button that asks for a video.
enum class Kind { Reward, Video, BoxVideo };

void BuildLootPopup(GameObject& popup, RewardScreen& screen, Kind kind);

// A full-window popup object on `canvas`, ready for a screen component.
GameObject& MakePopupRoot(GameObject& canvas, std::string name);

}  // namespace LootScreens
