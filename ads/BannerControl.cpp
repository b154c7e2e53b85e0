/*
 * Sends the ad service code "0" to show the banner when the object is enabled and "2" to hide it
 * when disabled.
 */
#include "ads/BannerControl.hpp"

#include "ads/SDK.hpp"

void BannerControl::OnEnable() {
    if (SDK* sdk = SDK::Instance()) static_cast<void>(sdk->Banner("0"));
}

void BannerControl::OnDisable() {
    if (SDK* sdk = SDK::Instance()) static_cast<void>(sdk->Banner("2"));
}
