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

// Called by AssetCache when the table `asset` falls back to its built-in stand-in.
void NoteStandIn(std::string_view asset, std::string failure);
// The table's record is gone from its cache: the next use reads the asset again.
void ForgetStandIn(std::string_view asset);
// Why the table `asset` is a stand-in in this run; empty while it is the real one (or unread).
[[nodiscard]] std::string StandInFailure(std::string_view asset);
void ResetForTests();

}  // namespace TuningTables
