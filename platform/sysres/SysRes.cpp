/*
 * Measures three system resources and gives each as a whole percentage, chosen by pool number.
 * Each measuring helper answers 0 when its source cannot be read, and percentOf does the rounding
 * and bounding for all three. Reading /proc/meminfo is kept apart from parsing it, so the parser
 * also works on a fixed text.
 */
#include "platform/sysres/SysRes.h"

#include "platform/intl/Intl.h"
#include "platform/rtl/Files.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/statvfs.h>

namespace sysres {
namespace {

// The number of kB after "Name:" on its own line of /proc/meminfo.
std::optional<std::uint64_t> meminfoField(std::string_view text, std::string_view name) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // The size test comes first because line[name.size()] is read last. The name must start
        // the line and end at the colon, so "Cached" does not match "SwapCached:".
        if (line.size() <= name.size() || line.substr(0, name.size()) != name ||
            line[name.size()] != ':')
            continue;
        line.remove_prefix(name.size() + 1);
        while (!line.empty() && line.front() == ' ')
            line.remove_prefix(1);
        std::uint64_t value = 0;
        const auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
        // A value without leading digits gives no number. The " kB" after the digits is left
        // unread, since only ratios of these fields are used.
        if (ec != std::errc() || ptr == line.data())
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}

int freeMemory() {
    std::ifstream in("/proc/meminfo");
    if (!in)
        return 0;
    std::ostringstream text;
    text << in.rdbuf();
    return memoryFreePercent(text.str()).value_or(0);
}

int freeFileHandles() {
    rlimit limit{};
    // An unlimited count has no whole to take a share of.
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 0;
    std::error_code ec;
    std::uint64_t open = 0;
    for (std::filesystem::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end;
         it.increment(ec))
        ++open;
    if (ec)
        return 0;
    const std::uint64_t max = limit.rlim_cur;
    // The soft limit can be lowered below the number already open; the test keeps the unsigned
    // subtraction from wrapping.
    return percentOf(open < max ? max - open : 0, max);
}

int freeDiskSpace() {
    struct statvfs fs {};
    if (::statvfs(rtl::programDir().c_str(), &fs) != 0)
        return 0;
    // Both counts are in the same block unit, so their ratio needs no block size.
    return percentOf(fs.f_bavail, fs.f_blocks);
}

} // namespace

int percentOf(std::uint64_t part, std::uint64_t whole) {
    if (whole == 0)
        return 0;
    if (part >= whole)
        return 100;
    // The product is taken in 128 bits, as part * 100 can exceed 64. The division drops the
    // fraction: 2 of 3 is 200 / 3 = 66.
    return static_cast<int>(static_cast<unsigned __int128>(part) * 100 / whole);
}

std::optional<int> memoryFreePercent(std::string_view meminfo) {
    const auto total = meminfoField(meminfo, "MemTotal");
    if (!total)
        return std::nullopt;
    if (const auto available = meminfoField(meminfo, "MemAvailable"))
        return percentOf(*available, *total);
    const auto free = meminfoField(meminfo, "MemFree");
    if (!free)
        return std::nullopt;
    // Only MemFree is required; a missing Buffers or Cached line adds 0. With 100 free, 50 buffers
    // and 100 cached of 1000, the result is 25.
    const std::uint64_t reclaimable =
        meminfoField(meminfo, "Buffers").value_or(0) + meminfoField(meminfo, "Cached").value_or(0);
    return percentOf(*free + reclaimable, *total);
}

std::string formatPercent(int percent) {
    return std::to_string(percent) + intl::formats().decimalSeparator + "0 %";
}

} // namespace sysres

int GetFreeSystemResources(int pool) {
    switch (pool) {
    case GFSR_SYSTEMRESOURCES:
        return sysres::freeMemory();
    case GFSR_GDIRESOURCES:
        return sysres::freeFileHandles();
    case GFSR_USERRESOURCES:
        return sysres::freeDiskSpace();
    default:
        return 0;
    }
}
