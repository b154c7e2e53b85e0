#pragma once

class Scene;

// "LevelSelect", until the championship map is built: a plain board with a way back.
void BuildLevelSelectScene(Scene& scene);
void RegisterLevelSelectScene();
