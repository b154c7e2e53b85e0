/*
 * Builds racer records, numbering them from 1 in creation order.
 */
#include "career/BikeInfo.hpp"

#include <utility>

namespace {

int lastId = 0;

}  // namespace

BikeInfo::BikeInfo(std::shared_ptr<BikeUpgradeData> upgrades) : upgradeData(std::move(upgrades)), ID(++lastId) {}
