#include "career/LootCrate.hpp"

#include "career/AICreator.hpp"
#include "career/ListExtender.hpp"
#include "career/SaveSystem.hpp"
#include "career/VanitySettings.hpp"
#include "career/Wallet.hpp"
#include "data/AssetCache.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"

#include <algorithm>

namespace {

using TicketType = LootDropChances::TicketType;

BikeRarity RarityOfType(TicketType type) {
    switch (type) {
        case TicketType::RareBike: return BikeRarity::RARE;
        case TicketType::EpicBike: return BikeRarity::EPIC;
        case TicketType::LegendaryBike: return BikeRarity::LEGENDARY;
        default: return BikeRarity::COMMON;
    }
}

// The entries a re-roll takes out: the table's two weakest prizes.
std::pair<int, int> RerollRemoves(bool daily) { return daily ? std::pair{0, 1} : std::pair{1, 2}; }

}  // namespace

const LootDropChances& LootCrate::DropChances() { return AssetCache<LootDropChances>::Get(); }

void LootCrate::ResetForTests() { AssetCache<LootDropChances>::Reset(); }

LootCrate::LootCrate(bool daily) : isDaily(daily), upgradeLevel(SaveSystem::Instance().GetState().BIKE_UPGRADE_LEVEL) {
    const auto& table = Table();
    for (std::size_t j = 0; j < table.size(); ++j) {
        if (table[j].ticketType == TicketType::Coins) availableCoins.push_back(table[j].CoinValue(upgradeLevel));
        weightedList.insert(weightedList.end(), static_cast<std::size_t>(table[j].tickets), static_cast<int>(j));
    }
    ListExtender::Shuffle(availableCoins);
    DrawFromWeightedList();
    canReroll = true;
}

const std::vector<LootDropChances::Tickets>& LootCrate::Table() const {
    return isDaily ? DropChances().dailyGacha : DropChances().winGacha;
}

bool LootCrate::CanReroll() const { return canReroll; }

void LootCrate::Reroll() {
    TakeBackBankedPrize();
    // Named copies, not captured bindings: clang before 16 cannot capture a structured binding.
    const auto removed = RerollRemoves(isDaily);
    std::erase_if(weightedList, [first = removed.first, second = removed.second](int index) {
        return index == first || index == second;
    });
    DrawFromWeightedList();
    canReroll = false;
}

void LootCrate::DrawFromWeightedList() {
    if (weightedList.empty()) {
        // Only the fallback tables are empty; a loaded table always leaves tickets.
        Log::Warn("Loot crate table has no tickets; the crate holds nothing.");
        bikeLoot = nullptr;
        coins = 0;
        return;
    }
    const int position = Random::Range(0, static_cast<int>(weightedList.size()));
    DetermineLoot(weightedList[static_cast<std::size_t>(position)]);
}

void LootCrate::DetermineLoot(int tableIndex) {
    // Both prize fields are cleared first, or a re-roll from coins to a new bike would still pay
    // the earlier coins.
    bikeLoot = nullptr;
    coins = 0;
    ApplyTicket(Table()[static_cast<std::size_t>(tableIndex)]);
}

void LootCrate::ApplyTicket(const LootDropChances::Tickets& ticket) {
    switch (ticket.ticketType) {
        case TicketType::Coins: coins = ticket.CoinValue(upgradeLevel); return;
        case TicketType::RollBike: {
            const auto& bikeRoll = DropChances().bikeRoll;
            // A separate list with the same ticket weighting; weightedList must stay as it is for
            // a later re-roll.
            std::vector<std::size_t> rollList;
            for (std::size_t i = 0; i < bikeRoll.size(); ++i) {
                rollList.insert(rollList.end(), static_cast<std::size_t>(bikeRoll[i].tickets), i);
            }
            // With no bike tickets the crate stays empty, as DetermineLoot has already cleared
            // both fields.
            if (rollList.empty()) return;
            const int position = Random::Range(0, static_cast<int>(rollList.size()));
            const LootDropChances::Tickets& rolled = bikeRoll[rollList[static_cast<std::size_t>(position)]];
            // The loader keeps "roll a bike" out of this table, so this cannot roll again.
            if (rolled.ticketType != TicketType::RollBike) ApplyTicket(rolled);
            return;
        }
        default: DrawBike(ticket.ticketType); return;
    }
}

void LootCrate::DrawBike(TicketType type) {
    const BikeRarity rarity = RarityOfType(type);
    lockedBikes = AICreator::BikesAllowed(VanitySettings::Instance().LoadBikes(false), rarity, upgradeLevel);
    const int count = static_cast<int>(lockedBikes.size());
    int position = -1;
    // Every candidate can come up, the last one too (a draw below count - 1 left the last bike of each
    // rarity unwinnable). The first common bike is the one everybody starts with: never a prize.
    const int first = rarity == BikeRarity::COMMON ? 1 : 0;
    if (count > first) position = Random::Range(first, count);
    if (position >= 0) bikeLoot = lockedBikes[static_cast<std::size_t>(position)];
    if (!bikeLoot || bikeLoot->unlocked) coins = DuplicateValue(type);
}

int LootCrate::DuplicateValue(TicketType type) const {
    int value = 0;
    // The value comes from the bike roll table even when the crate's own table gave the bike. The
    // last matching entry counts, and no match gives 0.
    for (const auto& entry : DropChances().bikeRoll) {
        if (entry.ticketType == type) value = entry.CoinValue(upgradeLevel);
    }
    return value;
}

void LootCrate::TakeBackBankedPrize() {
    if (!isBanked) return;
    // In memory only: the file keeps the first prize until the next one is banked in its place,
    // so the game closed during the second spin still holds one prize, never none and never two.
    SaveState& state = SaveSystem::Instance().GetState();
    Wallet::Instance().TakeBackAward(state, bankedCoins);
    if (bankedBike) {
        state.BIKES_UNLOCKED.erase(bankedBike->name);
        bankedBike->unlocked = false;
        bankedBike->isNew = false;
    }
    bankedCoins = 0;
    bankedBike.reset();
    isBanked = false;
    isWritten = false;
}

bool LootCrate::Save() {
    if (isBanked) {
        if (isWritten) return true;
        const FileResult retried = SaveSystem::Instance().SaveStateToDisk();
        isWritten = retried.ok;
        return isWritten;
    }
    isBanked = true;
    SaveState& state = SaveSystem::Instance().GetState();
    if (bikeLoot && !bikeLoot->unlocked) {
        bikeLoot->isNew = true;
        bikeLoot->unlocked = true;
        state.BIKES_UNLOCKED[bikeLoot->name] = true;
        bankedBike = bikeLoot;
    }
    const int before = state.PLAYER_COINS;
    Wallet::Instance().BankAward(state, coins);
    bankedCoins = state.PLAYER_COINS - before;
    // One write for the bike and the coins (and a prize taken back by a re-roll).
    const FileResult written = SaveSystem::Instance().SaveStateToDisk();
    if (!written) Log::Error("The crate's prize is kept for this run only: {}", written.error);
    isWritten = written.ok;
    return isWritten;
}
