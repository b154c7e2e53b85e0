/*
 * Asks the scene's SDK to show the native ad on enable and hide it on disable, ignoring a refusal.
 */
#include "ads/NavdioControl.hpp"

#include "ads/SDK.hpp"

void NavdioControl::OnEnable() {
    if (SDK* sdk = SDK::Instance()) static_cast<void>(sdk->NativeAd("show"));
}

void NavdioControl::OnDisable() {
    if (SDK* sdk = SDK::Instance()) static_cast<void>(sdk->NativeAd("hide"));
}
