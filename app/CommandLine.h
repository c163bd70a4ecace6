#pragma once
// The command line's windowless answers: --help and --version, and import,
// export and sync without a window:
//   orvandy [--program-dir DIR | DIR] [--ini-dir DIR] --import FILE
//   orvandy [--program-dir DIR | DIR] [--ini-dir DIR] --export FILE [--format NAME]
//   orvandy [--program-dir DIR | DIR] [--ini-dir DIR] --sync
// on the program directory the other options choose. The summary goes to the
// standard output, errors to the standard error; a progress line is shown
// while the standard error is a terminal.

#include "interchange/Interchange.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The program's version: the project's own, from CMakeLists.txt.
const char* version();

// The usage lines, printed after a command line that was not understood.
std::string usageText();

// What --help prints: the usage lines, then every option.
std::string helpText();

struct InterchangeCommand {
    enum class Kind { None, Import, Export, Sync };
    Kind kind = Kind::None;
    std::string file;
    interchange::Format format = interchange::Format::VCard30;
    std::string error; // non-empty when the options were not understood
};

// Takes --import, --export and --format (with their values) and --sync out of args.
// Without --format an export to a file named *.csv is written in Google's
// layout, any other in vCard 3.0.
InterchangeCommand takeInterchangeCommand(std::vector<std::string>& args);

// The category names as the main window keeps them in the settings file.
interchange::CategoryNames categoryNamesFromSettings();

// Exit codes: 0 done; 1 the command failed (the file could not be read or
// written, held no contacts, or none of its cards could be read; the sync
// could not run or something of it failed); 2 the command line was not
// understood.
int runInterchangeCommand(const InterchangeCommand& command, std::FILE* out, std::FILE* err);

// The whole windowless run for main(): nullopt when the command line asks for
// neither help, the version, an import, an export nor a sync.
std::optional<int> runCommandLine(int argc, char** argv);

} // namespace app
