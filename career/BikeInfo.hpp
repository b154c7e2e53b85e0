#pragma once

#include <memory>
#include <string>

#include "career/VanityContainer.hpp"
#include "career/BikeColor.hpp"
#include "career/BikeUpgradeData.hpp"
#include "data/RiderStyle.hpp"

// The racer record that the championship creates and the bike assembly turns into a bike.
// `upgradeData` is shared: the bike's physics reads the same record (it may be none at first and
// be filled in later). The cosmetic set is dealt by the championship from the vanity catalogue.
struct BikeInfo {
    explicit BikeInfo(std::shared_ptr<BikeUpgradeData> upgrades = nullptr);

    int points = 0;
    std::string name;
    BikeColor color = BikeColor::BLUE;
    std::shared_ptr<BikeUpgradeData> upgradeData;
    int pointsWonInRace = 0;
    // Identity of the record, unique for the run: two records built alike still differ.
    int ID;
    bool isPlayer = false;
    VanityContainer vanity;
    // How a computer rider rides this bike; the player's own hand rides the player's.
    RiderStyle rider;
};
