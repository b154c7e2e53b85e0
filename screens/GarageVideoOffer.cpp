/*
 * Passes a video request to the installed provider, or to the ad service when there is none.
 */
#include "screens/GarageVideoOffer.hpp"

#include "ads/SDK.hpp"

#include <utility>

namespace {

// The provider is created empty on first use, and an empty function tests false in Request.
GarageVideoOffer::Provider& CurrentProvider() {
    static GarageVideoOffer::Provider provider;
    return provider;
}

}  // namespace

void GarageVideoOffer::Request(Callback onSuccess, Callback onFailure) {
    if (const Provider& provider = CurrentProvider()) {
        provider(std::move(onSuccess), std::move(onFailure));
        return;
    }
    static_cast<void>(onFailure);
    SDK::RewardedVideo(std::move(onSuccess));
}

void GarageVideoOffer::SetProvider(Provider provider) { CurrentProvider() = std::move(provider); }
