#pragma once
// The profile services: "key=value" lines under "[Section]" lines in an INI
// file, read and written the way Windows does it, so the Windows release's
// settings files read the same.
//
// Reading: sections and keys are matched without regard to (ASCII) case; blanks
// around keys and values are ignored; a value enclosed in matching quotes is
// read without them; the first of duplicate sections or keys wins; "key=" is a
// present, empty value; a value comes back with at most 255 characters.
// Writing: "key=value" with no blanks, in place of the first matching key, or
// after the last line of its section, or in a new section at the end of the
// file; every other line (comments, foreign sections, junk) is kept; lines end
// in CR LF. Section and key names are cut to 127 characters on both sides.
// Text is Windows-1252 bytes. Lines may end in CR LF, LF or a lone CR.
//
// A file that exists but cannot be read (an I/O error, too many open files, a
// folder, FIFO or device in its place) reads as empty, at once, and is never
// written again in this run: writing what could be read (nothing) over it
// would erase every setting the user has.

#include "platform/rtl/Exceptions.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace profile {

inline constexpr std::size_t kMaxNameLength = 127;
inline constexpr std::size_t kMaxValueLength = 255; // a 256-byte buffer

// Why a settings file could not be read; the text names the file.
class EProfileReadError : public rtl::Exception {
public:
    EProfileReadError(const std::filesystem::path& file, const std::string& cause);
};

// One INI file loaded into memory: many reads and writes, then one save that
// writes the file beside itself and renames it into place, if anything changed.
class ProfileFile {
public:
    // A missing or unreadable file reads as an empty one.
    explicit ProfileFile(std::filesystem::path path);

    const std::filesystem::path& path() const { return path_; }
    // Set when the file exists but could not be read.
    const std::optional<EProfileReadError>& readError() const { return readError_; }

    // The value of key in section, or std::nullopt when either is absent.
    std::optional<std::string> read(std::string_view section, std::string_view key) const;
    // read(), or def (cut to 255 characters) when absent.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view def) const;
    // The keys of the first section of that name, in file order, each once.
    std::vector<std::string> keys(std::string_view section) const;
    bool hasSection(std::string_view section) const;
    // The section names in file order, each once (the first spelling).
    std::vector<std::string> sections() const;

    // Puts key=value. A line break (or NUL) in the value is folded into a blank:
    // a settings value is one line, and writing the break would forge further
    // lines. A name that cannot stand on its line (empty key, a key holding
    // '=' or beginning with '[' or ';', a section holding ']', a line break in
    // either) is refused: false. Blanks around names are dropped.
    bool write(std::string_view section, std::string_view key, std::string_view value);
    // Removes the first key line of that name in the section.
    void eraseKey(std::string_view section, std::string_view key);
    // Removes every section of that name with all its lines.
    void eraseSection(std::string_view section);

    // Writes the file (CR LF line ends), creating its folder when missing;
    // when its bytes would be those it had as read (or last saved), it is left
    // alone. Throws rtl::EIniFileError ("Unable to write to %s") on any
    // failure; the file on disk is then as it was. Throws EProfileReadError,
    // writing nothing, when a read of this file failed in this run.
    void save();

    // The file's bytes as save() would write them.
    std::string bytes() const;

private:
    struct Range {
        std::size_t header; // index of the section line
        std::size_t end;    // one past its last line
    };
    std::optional<Range> findSection(std::string_view section) const;
    std::optional<std::size_t> findKey(const Range& range, std::string_view key) const;

    std::filesystem::path path_;
    std::vector<std::string> lines_;
    std::optional<EProfileReadError> readError_;
    std::optional<std::string> onDisk_; // the file's bytes as read or saved; none when missing
};

// Whether a read of file failed in this run.
bool hadReadFault(const std::filesystem::path& file);
// True the first time it is asked about a file whose read failed in this run:
// the caller reports the fault then, and only then.
bool takeReadFaultReport(const std::filesystem::path& file);

// The program's settings file, in the Windows directory.
inline constexpr const char* kSettingsFileName = "Orvandy.ini";

// Where a profile file name lies: a bare name in the Windows directory
// (rtl::windowsDir()), found there without regard to case; a path as given.
std::filesystem::path profilePath(const std::string& fileName);

// The platform's calls, one file access each. The file name follows profilePath().
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view def, const std::string& fileName);
// false when the name was refused or the file could not be written.
bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, const std::string& fileName);
// Erases the section; false when the file could not be written.
bool EraseProfileSection(std::string_view section, const std::string& fileName);
std::vector<std::string> GetProfileSectionKeys(std::string_view section,
                                               const std::string& fileName);

} // namespace profile
