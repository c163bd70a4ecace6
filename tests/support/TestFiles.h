#pragma once
// Temporary folders and file bytes for tests.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A program directory and a settings folder of the test's own, installed as
// rtl::programDir() and rtl::windowsDir() for the object's lifetime; those
// installed before come back with its end.
class TempProgramDir {
public:
    TempProgramDir();
    ~TempProgramDir();
    const std::filesystem::path& dir() const { return program_.path(); }
    const std::filesystem::path& windowsDir() const { return windows_.path(); }
    std::filesystem::path file(const std::string& name) const { return program_.path() / name; }

private:
    std::filesystem::path previousProgram_;
    std::filesystem::path previousWindows_;
    TempDir program_;
    TempDir windows_;
};

// A file of the source tree, e.g. "resources/Orvandy3.hlp".
std::filesystem::path sourceFile(const std::string& relative);

std::string readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::string& bytes);

// A file of `records` records of `recordSize` zero bytes, made sparse (so a
// file of tens of thousands of records costs nothing), with the given images
// at their positions: a data file as another tool may write it.
void writeRecordsAt(const std::filesystem::path& path, size_t recordSize, int64_t records,
                    const std::vector<std::pair<int64_t, std::string>>& images);

} // namespace testing_support
