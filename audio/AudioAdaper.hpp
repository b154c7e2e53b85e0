#pragma once

// The platform's switch for all audio at once (a call coming in, the app going to the
// background): every playing sound halts where it is until Reset. No game code calls it.
class AudioAdaper {
public:
    static void Pause();
    static void Reset();
};
