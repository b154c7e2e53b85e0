#include "engine/platform/Vibration.hpp"

#include <SDL.h>

// Last: routes the media library calls below through the table that opens them when first used.
#include "engine/platform/internal/MediaCalls.hpp"

namespace {

// Both motors at about two thirds: felt clearly, without rattling the pad off the desk.
constexpr Uint16 LOW_FREQUENCY_STRENGTH = 0xA000;
constexpr Uint16 HIGH_FREQUENCY_STRENGTH = 0xA000;

class GamepadRumble : public Vibration {
public:
    bool HasVibrator() override { return OpenPadWithRumble() != nullptr; }
    void Vibrate(int durationMs) override {
        if (durationMs <= 0) return;
        if (SDL_GameController* pad = OpenPadWithRumble()) {
            SDL_GameControllerRumble(pad, LOW_FREQUENCY_STRENGTH, HIGH_FREQUENCY_STRENGTH, static_cast<Uint32>(durationMs));
        }
    }

private:
    // The first gamepad the input layer has opened that can rumble; none before SDL is up.
    static SDL_GameController* OpenPadWithRumble() {
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return nullptr;
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (!SDL_IsGameController(index)) continue;
            SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
            if (pad && SDL_GameControllerHasRumble(pad)) return pad;
        }
        return nullptr;
    }
};

Vibration* installed = nullptr;

}  // namespace

Vibration& Vibration::Current() {
    static GamepadRumble desktop;
    return installed ? *installed : desktop;
}

void Vibration::Install(Vibration* replacement) { installed = replacement; }
