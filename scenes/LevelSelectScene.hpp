#pragma once

class Scene;

// "LevelSelect": the championship map over the current grand prix's scrolling backdrop, with the
// coin balance, the garage button, the race button, the garage tutorial and the rating popup.
void BuildLevelSelectScene(Scene& scene);
void RegisterLevelSelectScene();
