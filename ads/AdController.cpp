/*
 * Hands the simulated ad to the scene's SDK, whose sequence raises both events in order.
 */
#include "ads/AdController.hpp"

#include "ads/SDK.hpp"
#include "engine/core/Log.hpp"

void AdController::StartAd() {
    SDK* sdk = SDK::Instance();
    if (!sdk) {
        Log::Warn("No ad service in this scene; the simulated ad does not run.");
        return;
    }
    sdk->StartSimulatedAd();
}
