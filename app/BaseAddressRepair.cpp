#include "BaseAddressRepair.h"

#include "SysUtils.h"

#include <algorithm>
#include <cstdint>

namespace {

// Addresses below 100 belong to the main board; the switches reach up to
// line A9 in steps of four.
constexpr std::int64_t LowestAddress = 0x100;
constexpr std::int64_t HighestAddress = 0x3FC;

} // namespace

std::optional<int> RepairBaseAddress(const QString& Text)
{
    QString hex = u'$' + Text;
    std::int32_t value;
    int failure;
    Val(hex, value, failure);
    // Each round shortens the text by the character the reading failed at;
    // the "$" in front never fails. Text without a digit fails just beyond
    // its end, where there is nothing to drop.
    while (failure != 0 && failure <= hex.size()) {
        hex.remove(failure - 1, 1);
        Val(hex, value, failure);
    }
    if (failure != 0)
        return std::nullopt;
    const std::int64_t address = 4 * Round(value / 4.0);
    return int(std::clamp(address, LowestAddress, HighestAddress));
}
