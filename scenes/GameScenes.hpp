#pragma once

// Registers the authored scenes by name: "MainMenu" (the first), "LevelSelect".
void RegisterGameScenes();
