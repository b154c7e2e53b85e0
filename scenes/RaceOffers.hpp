#pragma once

class Scene;
class UIController;

// The race's loot screens over the results: the winner's reward screen, the video reward screen
// and the reward-box prize, with the scene's ad service; wired into the race HUD.
namespace RaceOffers {

void Build(Scene& scene, UIController& ui);

}  // namespace RaceOffers
