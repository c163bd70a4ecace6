#pragma once
// Free system resources, as the about box reports them.
//
// The program asks for the free share of three pools the old window system
// kept: system, GDI and USER. Linux has no such pools, so each stands for a
// resource this program really draws on here:
//   system (0): available memory, MemAvailable of MemTotal in /proc/meminfo;
//   GDI    (1): file handles left to this process, its open descriptors
//               (/proc/self/fd) against its RLIMIT_NOFILE soft limit;
//   USER   (2): free space on the file system of the program directory, where
//               the data, backup and notes files live (statvfs, the blocks
//               available to an ordinary user).
// Each value is a whole percentage from 0 to 100. A pool that cannot be
// measured, and a pool number the program does not know, give 0.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

constexpr int GFSR_SYSTEMRESOURCES = 0;
constexpr int GFSR_GDIRESOURCES = 1;
constexpr int GFSR_USERRESOURCES = 2;

int GetFreeSystemResources(int pool);

namespace sysres {

// part of whole in whole percent, rounded down, within 0 to 100; 0 when whole is 0.
int percentOf(std::uint64_t part, std::uint64_t whole);

// The free-memory percentage from the text of /proc/meminfo. Kernels before
// 3.14 give no MemAvailable; then MemFree, Buffers and Cached stand in for it.
std::optional<int> memoryFreePercent(std::string_view meminfo);

// A percentage as the about box shows it: one decimal, a blank and "%"
// ("87.0 %"), with the decimal separator of the international formats.
std::string formatPercent(int percent);

} // namespace sysres
