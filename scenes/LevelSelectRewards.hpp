#pragma once

class CoinCountUp;
class GameObject;
class Scene;

// The map's loot: the scene's ad service, the reward screen and the timed free crate beside the
// garage button. The balance counts up to what a crate banked when the screen closes.
namespace LevelSelectRewards {

void Build(Scene& scene, GameObject& canvas, CoinCountUp& balance);

}  // namespace LevelSelectRewards
