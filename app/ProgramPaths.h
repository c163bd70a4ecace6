#pragma once
// Where the program keeps its files.
//
// The program directory holds the data file, its backup, an older release's
// data file and the notes files. On Windows it was the executable's folder;
// here executables live in folders users do not write to (and a build tree
// must never hold a user's contacts), so it is, in order of precedence:
//   1. the folder named on the command line (--program-dir DIR, or DIR alone),
//   2. $ORVANDY_PROGRAM_DIR,
//   3. $XDG_DATA_HOME/orvandy (default ~/.local/share/orvandy).
// The settings file "Orvandy.ini" lives in the "Windows directory":
//   1. --ini-dir DIR,  2. $ORVANDY_INI_DIR,  3. $XDG_CONFIG_HOME (default ~/.config).

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace app {

struct ProgramPaths {
    std::filesystem::path programDir;
    std::filesystem::path windowsDir;
    std::string error; // non-empty when the command line was not understood
};

// Whether args[i] is the option flag, written "flag VALUE" (i then moves on to
// the value) or "flag=VALUE"; the value goes into into. A flag with nothing
// after it sets missing and leaves into as it was.
bool takeOption(const std::vector<std::string>& args, size_t& i, const std::string& flag,
                std::string& into, bool& missing);

// env: a lookup of environment variables (getenv in the program).
ProgramPaths resolvePaths(const std::vector<std::string>& args,
                          const std::function<const char*(const char*)>& env);

} // namespace app
