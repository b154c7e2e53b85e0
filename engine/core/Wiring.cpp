/*
 * Reports references a scene left unwired, keeping each "owner.field" pair in one process-wide set
 * so its log line appears once until the set is cleared.
 */
#include "engine/core/Wiring.hpp"

#include "engine/core/Log.hpp"

#include <cassert>
#include <set>
#include <string>

namespace Wiring {
namespace {

std::set<std::string, std::less<>>& Reported() {
    static std::set<std::string, std::less<>> reported;
    return reported;
}

}  // namespace

void ReportMissing(std::string_view owner, std::string_view field) {
    // Per frame callers would otherwise fill the log with the same line.
    if (Reported().insert(fmt::format("{}.{}", owner, field)).second) {
        Log::Error("{} has no '{}': the scene did not wire it, so what needs it is skipped", owner, field);
    }
    // Stands outside the check above, so debug builds stop on repeats too; with NDEBUG it vanishes
    // and control returns to the caller.
    assert(false && "a reference the scene must wire is missing (see the log line above)");
}

void ResetReportsForTests() { Reported().clear(); }

std::vector<std::string> ReportsForTests() { return {Reported().begin(), Reported().end()}; }

}  // namespace Wiring
