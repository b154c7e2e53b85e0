#pragma once

#include "data/VanityItemBike.hpp"
#include "data/LootDropChances.hpp"

#include <memory>
#include <vector>

// One crate's prize, rolled the moment the crate is made: coins, or a cosmetic bike (a bike
// already owned pays its duplicate value in coins). One re-roll; nothing is awarded until Save.
class LootCrate {
public:
    // A daily crate draws from the timed crate's table, any other from the race crate's.
    explicit LootCrate(bool daily);

    bool isDaily = false;
    int upgradeLevel = 0;
    // Table indices, each repeated as many times as its entry has tickets.
    std::vector<int> weightedList;
    // Every coin prize of the table in shuffled order, for the wheel's coin wedges.
    std::vector<int> availableCoins;
    // The candidates of the last bike draw.
    std::vector<std::shared_ptr<VanityItemBike>> lockedBikes;
    // The bike won, possibly one already owned; none for a coin prize.
    std::shared_ptr<VanityItemBike> bikeLoot;
    int coins = 0;
    bool canReroll = true;

    [[nodiscard]] bool CanReroll() const;
    // Takes the two weakest entries out of the table and draws again. A second call draws again too.
    // A prize already banked is taken back (in memory) for the new one, which the next Save banks.
    void Reroll();
    // Banks the prize: a new bike is unlocked and marked new, the coins are banked with the award
    // the map counts up, and the state is written (in a race, with the race's outcome). A prize
    // banks once; later calls only try again a write that failed. False when the state could not
    // be written: the prize then stays in memory for the run.
    bool Save();

    [[nodiscard]] static const LootDropChances& DropChances();
    static void ResetForTests();

private:
    [[nodiscard]] const std::vector<LootDropChances::Tickets>& Table() const;
    void DrawFromWeightedList();
    void DetermineLoot(int tableIndex);
    void ApplyTicket(const LootDropChances::Tickets& ticket);
    void DrawBike(LootDropChances::TicketType type);
    [[nodiscard]] int DuplicateValue(LootDropChances::TicketType type) const;

    void TakeBackBankedPrize();

    bool isBanked = false;
    bool isWritten = false;
    // What the banked prize added: the coins that reached the balance, a bike it unlocked.
    int bankedCoins = 0;
    std::shared_ptr<VanityItemBike> bankedBike;
};
