/*
 * Checks which source wins for each folder, with a map in place of the process environment so that
 * the machine's own variables cannot change the results. A name absent from the map reads as
 * unset.
 */
#include "app/ProgramPaths.h"

#include <gtest/gtest.h>
#include <map>

namespace {

app::ProgramPaths resolve(const std::vector<std::string>& args,
                          const std::map<std::string, std::string>& env) {
    return app::resolvePaths(args, [&](const char* name) -> const char* {
        auto it = env.find(name);
        // Points into env's own string, which outlives the call; resolvePaths copies the text into
        // a path before it returns.
        return it == env.end() ? nullptr : it->second.c_str();
    });
}

} // namespace

TEST(ProgramPaths, CommandLineBeatsEnvironmentBeatsXdgDefaults) {
    const std::map<std::string, std::string> home = {{"HOME", "/home/ann"}};
    app::ProgramPaths p = resolve({}, home);
    EXPECT_EQ(p.programDir, "/home/ann/.local/share/orvandy");
    EXPECT_EQ(p.windowsDir, "/home/ann/.config");

    p = resolve({},
                {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data"}, {"XDG_CONFIG_HOME", "/cfg"}});
    EXPECT_EQ(p.programDir, "/data/orvandy");
    EXPECT_EQ(p.windowsDir, "/cfg");

    p = resolve({}, {{"HOME", "/h"}, {"ORVANDY_PROGRAM_DIR", "/p"}, {"ORVANDY_INI_DIR", "/i"}});
    EXPECT_EQ(p.programDir, "/p");
    EXPECT_EQ(p.windowsDir, "/i");

    p = resolve({"--program-dir", "/x", "--ini-dir=/y"}, {{"ORVANDY_PROGRAM_DIR", "/p"}});
    EXPECT_EQ(p.programDir, "/x");
    EXPECT_EQ(p.windowsDir, "/y");
    EXPECT_TRUE(p.error.empty());

    EXPECT_EQ(resolve({"/z"}, home).programDir, "/z");
}

TEST(ProgramPaths, BadCommandLinesAreRefused) {
    // The flag comes last, so it has no value; the folders still resolve, under /tmp because HOME
    // is unset.
    EXPECT_FALSE(resolve({"--program-dir"}, {}).error.empty());
    EXPECT_FALSE(resolve({"--verbose"}, {}).error.empty());
}
