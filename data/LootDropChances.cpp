/*
 * Loads the weighted tables for crates and opponents' bikes, and refuses those that would leave a
 * draw with nothing to pick. Single entries may weigh 0, but a table's total must be positive, and
 * for the two crates it must stay positive after a re-roll takes out its two entries. The rest
 * works out a ticket's coins and matches a bike's rarity to its ticket type.
 */
#include "data/LootDropChances.hpp"

#include "data/AssetRules.hpp"

#include <fmt/format.h>

#include <array>

namespace {

// Must stay in the order of TicketType's values, because the index of the matching name is cast to
// the enum: "RareBike" is at index 3, the value of TicketType::RareBike.
constexpr std::array<std::string_view, 6> TICKET_TYPE_NAMES = {"Coins",    "RollBike", "CommonBike",
                                                               "RareBike", "EpicBike", "LegendaryBike"};

// Whatever is not Coins or RollBike counts as a bike, so a new type that is not a bike has to be
// excluded here.
bool IsBikeType(LootDropChances::TicketType type) {
    return type != LootDropChances::TicketType::Coins && type != LootDropChances::TicketType::RollBike;
}

std::vector<LootDropChances::Tickets> ReadTable(const DataAsset& asset, std::string_view member) {
    std::vector<LootDropChances::Tickets> table;
    for (const DataAsset& entry : asset.ObjectArray(member)) {
        LootDropChances::Tickets ticket;
        // The checks inside the loop get the entry rather than the whole asset, so that a failure
        // points at the record at fault.
        ticket.ticketType =
            static_cast<LootDropChances::TicketType>(AssetRules::EnumByName(entry, "ticketType", TICKET_TYPE_NAMES));
        ticket.tickets = entry.Int("tickets");
        AssetRules::RequireAtLeast(entry, "tickets", ticket.tickets, 0);
        ticket.coinBase = entry.Int("coinBase");
        ticket.coinMax = entry.Int("coinMax");
        AssetRules::RequireAtLeast(entry, "coinBase", ticket.coinBase, 0);
        // Coins must not shrink as the class grows.
        AssetRules::RequireAtLeast(entry, "coinMax", ticket.coinMax, ticket.coinBase);
        table.push_back(ticket);
    }
    AssetRules::RequireNotEmpty(asset, member, table.size());
    return table;
}

// Sums the weights while skipping two positions: weights 5, 3, 2, 4 without entries 1 and 2 leave
// 9. An index past the end skips nothing.
int TicketsOutside(const std::vector<LootDropChances::Tickets>& table, std::size_t removedA, std::size_t removedB) {
    int total = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (i != removedA && i != removedB) total += table[i].tickets;
    }
    return total;
}

// A re-roll draws from what is left after taking out two entries; something must be left.
void RequireRerollTickets(const DataAsset& asset, std::string_view member,
                          const std::vector<LootDropChances::Tickets>& table, std::size_t removedA,
                          std::size_t removedB) {
    if (TicketsOutside(table, removedA, removedB) <= 0) {
        AssetRules::Fail(asset, member,
                         fmt::format("needs tickets outside entries {} and {}, which a re-roll takes out", removedA,
                                     removedB));
    }
}

}  // namespace

int LootDropChances::Tickets::CoinValue(int upgradeLevel) const {
    // The division comes first and drops its remainder: from 10 to 100 coins the step is 90 / 14 =
    // 6, so level 14 pays 10 + 14 * 6 = 94. A difference below 14 gives no growth.
    return coinBase + upgradeLevel * ((coinMax - coinBase) / COIN_GROWTH_LEVELS);
}

LootDropChances LootDropChances::FromAsset(const DataAsset& asset) {
    LootDropChances data;
    data.winGacha = ReadTable(asset, "winGacha");
    // The indices must match the entries a re-roll removes from this crate. A table with just
    // three entries therefore needs its tickets on entry 0.
    RequireRerollTickets(asset, "winGacha", data.winGacha, 1, 2);
    data.dailyGacha = ReadTable(asset, "dailyGacha");
    // Here the first two entries go, so some entry from index 2 on must carry tickets.
    RequireRerollTickets(asset, "dailyGacha", data.dailyGacha, 0, 1);
    data.bikeRoll = ReadTable(asset, "bikeRoll");
    for (std::size_t i = 0; i < data.bikeRoll.size(); ++i) {
        // A "roll a bike" entry here would roll this table again.
        if (!IsBikeType(data.bikeRoll[i].ticketType)) {
            AssetRules::Fail(asset, fmt::format("bikeRoll[{}].ticketType", i),
                             "should be CommonBike, RareBike, EpicBike or LegendaryBike");
        }
    }
    // size() is not a valid index, so nothing is skipped and the full total is tested.
    if (TicketsOutside(data.bikeRoll, data.bikeRoll.size(), data.bikeRoll.size()) <= 0) {
        AssetRules::Fail(asset, "bikeRoll", "has no tickets");
    }
    data.Cooldown = asset.Int("Cooldown");
    AssetRules::RequireAtLeast(asset, "Cooldown", data.Cooldown, 1);
    int rarityTickets = 0;
    for (const DataAsset& entry : asset.ObjectArray("bikeTickets")) {
        BikeTickets weight;
        weight.tickets = entry.Int("tickets");
        AssetRules::RequireAtLeast(entry, "tickets", weight.tickets, 0);
        weight.rarity = static_cast<BikeRarity>(AssetRules::EnumByName(entry, "rarity", BIKE_RARITY_NAMES));
        rarityTickets += weight.tickets;
        data.bikeTickets.push_back(weight);
    }
    // The sum also covers an empty list, whose total stays 0.
    if (rarityTickets <= 0) AssetRules::Fail(asset, "bikeTickets", "has no tickets");
    return data;
}

// The members' own defaults, which do not go through the checks above: the tables are empty, but
// Cooldown keeps its 28800 seconds, or eight hours.
LootDropChances LootDropChances::Fallback() { return {}; }

LootDropChances::TicketType LootDropChances::TypeOfRarity(BikeRarity rarity) {
    switch (rarity) {
        case BikeRarity::COMMON: return TicketType::CommonBike;
        case BikeRarity::RARE: return TicketType::RareBike;
        case BikeRarity::EPIC: return TicketType::EpicBike;
        case BikeRarity::LEGENDARY: return TicketType::LegendaryBike;
    }
    // Values not listed in the switch count as common, so the function returns a usable type on
    // every path.
    return TicketType::CommonBike;
}
