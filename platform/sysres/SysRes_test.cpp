/*
 * Checks the pool percentages in two ways. The live system is asked only for values within bounds,
 * as its true figures vary, while the rounding, the meminfo parsing and the formatting are checked
 * exactly on fixed input.
 */
#include "platform/sysres/SysRes.h"

#include "platform/intl/Intl.h"
#include "tests/support/TestFiles.h"

#include <cstdint>
#include <gtest/gtest.h>

TEST(SysRes, EveryPoolReportsAPercentage) {
    testing_support::TempProgramDir dir;
    for (int pool : {GFSR_SYSTEMRESOURCES, GFSR_GDIRESOURCES, GFSR_USERRESOURCES}) {
        const int free = GetFreeSystemResources(pool);
        EXPECT_GE(free, 0) << pool;
        EXPECT_LE(free, 100) << pool;
    }
    // A running test process has memory, handles and disk left.
    EXPECT_GT(GetFreeSystemResources(GFSR_SYSTEMRESOURCES), 0);
    EXPECT_GT(GetFreeSystemResources(GFSR_GDIRESOURCES), 0);
    // Numbers just outside the known pools, on either side, take the default branch.
    EXPECT_EQ(GetFreeSystemResources(3), 0);
    EXPECT_EQ(GetFreeSystemResources(-1), 0);
}

TEST(SysRes, PercentIsRoundedDownAndBounded) {
    struct Case {
        std::uint64_t part, whole;
        int percent;
    };
    // The rows cover a zero whole, rounding down, a part above the whole, and values so large that
    // a 64-bit product with 100 would overflow.
    const Case cases[] = {
        {0, 0, 0},
        {5, 0, 0},
        {0, 10, 0},
        {1, 3, 33},
        {2, 3, 66},
        {999, 1000, 99},
        {10, 10, 100},
        {11, 10, 100},
        {UINT64_MAX - 1, UINT64_MAX, 99},
        {UINT64_MAX / 2, UINT64_MAX, 49},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sysres::percentOf(c.part, c.whole), c.percent) << c.part << " of " << c.whole;
}

TEST(SysRes, MemoryFromMeminfo) {
    // MemFree alone would give 6, so 50 shows that MemAvailable is preferred.
    EXPECT_EQ(sysres::memoryFreePercent("MemTotal:       16000000 kB\n"
                                        "MemFree:         1000000 kB\n"
                                        "MemAvailable:    8000000 kB\n"),
              50);
    // Without MemAvailable the free, buffer and cache memory count.
    EXPECT_EQ(sysres::memoryFreePercent("MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 50 kB\n"
                                        "Cached: 100 kB\nSwapCached: 900 kB\n"),
              25);
    EXPECT_EQ(sysres::memoryFreePercent("MemFree: 100 kB\n"), std::nullopt);
    // A total that is not a number counts as missing, not as 0, which would have given 0 percent.
    EXPECT_EQ(sysres::memoryFreePercent("MemTotal: lots\nMemAvailable: 5 kB\n"), std::nullopt);
}

TEST(SysRes, FormatHasOneDecimalAndPercentSign) {
    // The formats are shared by the whole process, so the test starts from the defaults and puts
    // them back at its end.
    intl::formats() = intl::FormatSettings{};
    EXPECT_EQ(sysres::formatPercent(87), "87.0 %");
    EXPECT_EQ(sysres::formatPercent(0), "0.0 %");
    EXPECT_EQ(sysres::formatPercent(100), "100.0 %");
    intl::formats().decimalSeparator = ',';
    EXPECT_EQ(sysres::formatPercent(87), "87,0 %");
    intl::formats() = intl::FormatSettings{};
}
