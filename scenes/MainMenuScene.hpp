#pragma once

class Scene;

// "MainMenu": the splash with the logo, the start button and the privacy-policy button.
void BuildMainMenuScene(Scene& scene);
void RegisterMainMenuScene();
