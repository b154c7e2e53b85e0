#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"

// References a scene must wire before its components run. A missing one is the scene's mistake,
// not bad data: debug builds stop on an assert; release builds log it once per owner and field
// and go on without it, the caller skipping what needed it.
namespace Wiring {

// Logs that `owner` has no `field` (the first time for that pair), then asserts.
void ReportMissing(std::string_view owner, std::string_view field);

// The target of `reference`, or nullptr after reporting it missing.
template <class T>
[[nodiscard]] T* Required(const Ref<T>& reference, std::string_view owner, std::string_view field) {
    T* target = reference.Get();
    if (!target) ReportMissing(owner, field);
    return target;
}

// Forgets which pairs were reported, so a test sees the first report again.
void ResetReportsForTests();
// The pairs reported since the last reset, as "owner.field", in order of name.
[[nodiscard]] std::vector<std::string> ReportsForTests();

}  // namespace Wiring
