#pragma once

#include <optional>
#include <string>

#include "base/Services.hpp"
#include "screens/GarageVideoOffer.hpp"
#include "screens/TimedLootCrate.hpp"

// What the screens keep for the run outside any one screen: switches the command line or a test
// sets, and what one screen hands to the one built after it. One object, made with the game's
// services (ScreenSwitches::Instance()).
class ScreenSwitches : public Service<ScreenSwitches> {
public:
    // The pause menu that switched the language opens again in the screen built in the new one.
    bool isPauseMenuReopenDue = false;
    // The developer's menu (--dev).
    bool isDebugMenuAllowed = false;
    // Who shows the garage's video; empty: the ad service.
    GarageVideoOffer::Provider garageVideoProvider;
    // The store page the rate prompt opens in place of the build's (tests).
    std::optional<std::string> ratePageOverride;
    // The free crate's clock in place of the system's (tests).
    TimedLootCrate::Clock crateClock;
};
