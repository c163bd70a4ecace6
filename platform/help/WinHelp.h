#pragma once
// The help system: WinHelp opens the program's help file in a help viewer
// window that stays open beside the program, one viewer per process.
//
//   HELP_CONTEXT    the topic with context number data
//   HELP_QUIT       closes the viewer and its search window
//   HELP_HELPONHELP the help system's own topic on how to use help
//   HELP_PARTIALKEY the index search window, the key typed in (all keywords
//                   listed for an empty key)
//
// A help file that is missing or damaged, or lacks the topic asked for, is
// reported by the help system itself in an error box naming the file; the
// caller goes on either way. WinHelp returns whether the command was carried
// out.

#include <cstdint>
#include <filesystem>
#include <string_view>

class QWidget;

constexpr unsigned HELP_CONTEXT = 1;
constexpr unsigned HELP_QUIT = 2;
constexpr unsigned HELP_HELPONHELP = 4;
constexpr unsigned HELP_PARTIALKEY = 261;

// owner is the program window the viewer opens beside (may be null). The
// number form serves every command; a key given to it for HELP_PARTIALKEY is
// taken as empty.
bool WinHelp(QWidget* owner, const std::filesystem::path& helpFile, unsigned command,
             std::uint32_t data);
// HELP_PARTIALKEY with its key (UTF-8).
bool WinHelp(QWidget* owner, const std::filesystem::path& helpFile, unsigned command,
             std::string_view key);

namespace help {

inline constexpr const char* kHelpFileName = "Orvandy3.hlp";

// The program's help file: the one in the program directory (found without
// regard to case) when there is one, else the copy shipped beside the
// executable, else the installed copy in <prefix>/share/orvandy (found from
// the executable's folder <prefix>/bin). When none exists, the name in the
// program directory, so the message names the file the user can put there.
std::filesystem::path helpFilePath();

} // namespace help
