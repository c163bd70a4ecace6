#pragma once
// File names and whole-file replacement.

#include <filesystem>
#include <string>

namespace rtl {

// The program directory: the executable's folder unless the command line named
// another. Data, backup, older data and notes files live here.
const std::filesystem::path& programDir();
void setProgramDir(const std::filesystem::path& dir);

// The folder of the settings file (the platform's "Windows directory").
const std::filesystem::path& windowsDir();
void setWindowsDir(const std::filesystem::path& dir);

// dir/name, or the existing entry of dir whose name equals name without regard
// to ASCII case (files copied from an old disk carry upper-case names). When
// several match, the exact spelling wins, then the first in byte order.
std::filesystem::path findFileNoCase(const std::filesystem::path& dir, const std::string& name);

// A fresh name beside target for writing its replacement; the file is created
// empty so no other writer can take the name.
std::filesystem::path createTempBeside(const std::filesystem::path& target);

// Flushes temp to disk and renames it over target; on failure temp is removed
// and EInOutError thrown, leaving target as it was.
void replaceWith(const std::filesystem::path& temp, const std::filesystem::path& target);

// Removes a file quietly when it exists (cleanup after a failed replacement).
void removeQuietly(const std::filesystem::path& path) noexcept;

} // namespace rtl
