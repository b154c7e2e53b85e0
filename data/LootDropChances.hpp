#pragma once

#include "data/BikeRarity.hpp"
#include "engine/platform/DataAssets.hpp"

#include <string_view>
#include <vector>

// The ticket tables of the loot crates and the rarity weights of the opponents' bikes.
struct LootDropChances {
    static constexpr std::string_view ASSET_NAME = "LootDropChances";
    // Classes over which a ticket's coins grow from coinBase to coinMax.
    static constexpr int COIN_GROWTH_LEVELS = 14;

    enum class TicketType : int { Coins = 0, RollBike = 1, CommonBike = 2, RareBike = 3, EpicBike = 4, LegendaryBike = 5 };

    struct Tickets {
        TicketType ticketType = TicketType::Coins;
        // Weight: an entry with n tickets is n times as likely.
        int tickets = 0;
        int coinBase = 0;
        int coinMax = 0;

        // coinBase + level x ((coinMax - coinBase) / 14), the division truncating.
        [[nodiscard]] int CoinValue(int upgradeLevel) const;
    };

    struct BikeTickets {
        int tickets = 0;
        BikeRarity rarity = BikeRarity::COMMON;
    };

    // The crate won in a race; a re-roll takes out entries 1 and 2.
    std::vector<Tickets> winGacha;
    // Behind a "roll a bike" ticket, and the coins a duplicate bike is worth.
    std::vector<Tickets> bikeRoll;
    // The free timed crate; a re-roll takes out entries 0 and 1.
    std::vector<Tickets> dailyGacha;
    // Seconds between free timed crates.
    int Cooldown = 28800;
    std::vector<BikeTickets> bikeTickets;

    // Throws DataAssetError naming the member when the tables cannot be used.
    [[nodiscard]] static LootDropChances FromAsset(const DataAsset& asset);
    // Empty tables: crates hold nothing and opponents ride without a cosmetic bike.
    [[nodiscard]] static LootDropChances Fallback();

    // The bike type of a rarity, as the tables name it.
    [[nodiscard]] static TicketType TypeOfRarity(BikeRarity rarity);
};
