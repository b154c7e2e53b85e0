#pragma once

class SoundManager;

// The game's own sounds: which generated files each record plays, through which mixer group, how
// loud and with what variation, and the two mixes. Clips are decoded once per run and shared.
class GameSoundSet {
public:
    static void Author(SoundManager& manager);
};
