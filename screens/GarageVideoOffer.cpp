/*
 * Sends a garage video request to the provider set in ScreenSwitches, or to the SDK's rewarded
 * video when none is set, where only the success callback is passed on.
 */
#include "screens/GarageVideoOffer.hpp"

#include "screens/ScreenSwitches.hpp"

#include "ads/SDK.hpp"

#include <utility>

void GarageVideoOffer::Request(Callback onSuccess, Callback onFailure) {
    if (const Provider& provider = ScreenSwitches::Instance().garageVideoProvider) {
        provider(std::move(onSuccess), std::move(onFailure));
        return;
    }
    static_cast<void>(onFailure);
    SDK::RewardedVideo(std::move(onSuccess));
}

void GarageVideoOffer::SetProvider(Provider provider) {
    ScreenSwitches::Instance().garageVideoProvider = std::move(provider);
}
