#pragma once

#include <string>
#include <string_view>

// The tuning tables read through AssetCache. A table that cannot be read is a damaged install, not
// a state to play on: the game checks them all before it reads the save and stops, naming the file.
// Whatever reaches a table's stand-in anyway (a tool, a test) is noted here, and the save system
// never writes a save while the shop's table is a stand-in: mended against a one-class shop, a
// career would lose its engine classes and upgrades for good.
namespace TuningTables {

// Empty when every table reads, else the first failure, naming the asset's file and member.
[[nodiscard]] std::string FirstFailure();

// Why the table `asset` is a stand-in in this run; empty while it is the real one (or unread). The
// stand-ins are noted by the run's TuningRecords (data/AssetCache.hpp).
[[nodiscard]] std::string StandInFailure(std::string_view asset);
// Forgets the stand-ins noted (the records stay); makes the records if they are not made.
void ResetForTests();

}  // namespace TuningTables
