/*
 * Loads an INI file into a list of text lines, answers lookups by scanning those lines, edits them
 * in place and writes them back through a temporary file. The lines are the only model, so
 * comments and junk survive an edit, and indices from findSection() and findKey() hold only until
 * lines_ next changes. A process-wide record of read faults, guarded by a mutex and keyed by path,
 * is filled by the constructor and checked by save(), so one failed read blocks later saves of
 * that path from other objects too. The free functions at the end load the file anew for one
 * operation.
 */
#include "platform/profile/Profile.h"

#include "platform/ansi/Ansi.h"

#include "platform/i18n/Translate.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

namespace profile {
namespace {

using ansi::equalNoCase;
using ansi::trimBlanks;

std::string_view cutName(std::string_view name) {
    return name.substr(0, kMaxNameLength);
}

// The name of a section line, or nullopt for any other line.
std::optional<std::string_view> sectionName(std::string_view line) {
    line = trimBlanks(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    line.remove_prefix(1);
    // Without a closing bracket, close is npos and substr() takes the rest, so "[Main" still names
    // the section Main. Text after the first ']' is ignored.
    const std::size_t close = line.find(']');
    return trimBlanks(line.substr(0, close));
}

// Both views point into the line they were cut from, so they are good only while that line is
// neither changed nor destroyed.
struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> keyLine(std::string_view line) {
    const std::string_view t = trimBlanks(line);
    if (t.empty() || t.front() == ';' || t.front() == '[')
        return std::nullopt;
    // The first '=' splits the line: "a=b=c" is key a with value "b=c". A line that starts with
    // '=' has an empty key and counts as junk.
    const std::size_t eq = t.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    const std::string_view key = trimBlanks(t.substr(0, eq));
    if (key.empty())
        return std::nullopt;
    return KeyLine{key, trimBlanks(t.substr(eq + 1))};
}

// The quotes come off before the cut to kMaxValueLength, so they do not count towards it: 255
// characters inside quotes come back whole. The size check keeps a value that is a single quote
// character from being taken as its own pair.
std::string unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value.substr(0, kMaxValueLength));
}

bool holdsLineBreak(std::string_view s) {
    // The length 3 is needed because the literal holds a NUL, where a view built from a plain C
    // string would end.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

std::string folded(std::string_view value) {
    std::string out(value);
    for (char& c : out)
        if (c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    return out;
}

// CR LF, LF and a lone CR (as some editors save) all end a line.
std::vector<std::string> splitLines(std::string_view data) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t end = data.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = data.size();
        lines.emplace_back(data.substr(start, end - start));
        // For CR LF, end is the CR, so start moves onto the LF and the test below moves it on once
        // more; otherwise the LF would give an extra empty line. A line end at the very end of the
        // data adds no empty line, since start is then no longer below data.size().
        start = end + 1;
        if (end + 1 < data.size() && data[end] == '\r' && data[end + 1] == '\n')
            ++start;
    }
    return lines;
}

void writeAll(const std::filesystem::path& file, const std::string& data) {
    // There is no O_CREAT, so the file must exist already; save() passes the temporary file it has
    // just made.
    const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        throw rtl::EInOutError(rtl::ioCodeFromErrno(errno));
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // errno is saved before close() can change it. A write of zero bytes sets no errno, so
            // it is treated as a full disk instead of being tried again without end.
            const int err = n < 0 ? errno : ENOSPC;
            ::close(fd);
            throw rtl::EInOutError(rtl::ioCodeFromErrno(err));
        }
        done += static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write only at close, and save() must learn of it before it
    // puts the file in place.
    if (::close(fd) != 0)
        throw rtl::EInOutError(rtl::ioCodeFromErrno(errno));
}

// Read faults of this run, by file: such a file is never written again in the
// run, and its fault is reported once.
struct ReadFaults {
    std::mutex mutex;
    std::map<std::string, bool> reported; // file -> reported yet
};

ReadFaults& readFaults() {
    // Built on first use and kept until the program ends, which is how a fault outlives the
    // ProfileFile that met it.
    static ReadFaults faults;
    return faults;
}

std::string faultKey(const std::filesystem::path& file) {
    // The path is tidied as text only: "a/./t.ini" and "a/t.ini" share a key, but links are not
    // followed and a relative path is not made absolute.
    return file.lexically_normal().string();
}

void rememberReadFault(const std::filesystem::path& file) {
    ReadFaults& f = readFaults();
    const std::lock_guard lock(f.mutex);
    // try_emplace leaves an existing entry alone, so a second fault on a file already reported
    // does not make it unreported again.
    f.reported.try_emplace(faultKey(file), false);
}

std::string errnoText(int err) {
    return rtl::ioErrorText(rtl::ioCodeFromErrno(err));
}

// Reads the whole file into data. A missing file is no fault (it reads as
// empty); anything else that keeps the file from being read is, and comes
// back as its cause. A FIFO, device or folder in the file's place is refused
// before it is opened, and the open itself never waits (O_NONBLOCK), so no
// such file can hang the program.
std::optional<std::string> readWhole(const std::filesystem::path& file, std::string& data,
                                     bool& found) {
    found = false;
    struct stat st {};
    // ENOTDIR means that a parent in the path is not a folder. No file can be there, so it counts
    // as missing, and the trouble shows up when save() tries to write.
    if (::stat(file.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? std::nullopt : std::optional(errnoText(errno));
    if (S_ISDIR(st.st_mode))
        return i18n::translate("profile", "it is a folder");
    if (!S_ISREG(st.st_mode))
        return i18n::translate("profile", "it is not a regular file");
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? std::nullopt : std::optional(errnoText(errno));
    std::optional<std::string> cause;
    // Looks again through the open descriptor, because something else may have taken the path
    // between stat() and open().
    if (::fstat(fd, &st) != 0)
        cause = errnoText(errno);
    else if (!S_ISREG(st.st_mode))
        cause = i18n::translate("profile", "it is not a regular file");
    char buffer[16384];
    while (!cause) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            cause = errnoText(errno);
        else if (n == 0)
            break;
        else
            data.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // A fault in the middle leaves the first blocks in data; they are dropped so that part of a
    // file does not pass for the whole.
    if (cause)
        data.clear();
    // A missing file and an empty one both give no cause and no data; found is what tells them
    // apart.
    found = !cause;
    return cause;
}

} // namespace

ProfileFile::ProfileFile(std::filesystem::path path) : path_(std::move(path)) {
    std::string data;
    bool found = false;
    if (const auto cause = readWhole(path_, data, found)) {
        readError_.emplace(path_, *cause);
        rememberReadFault(path_);
    } else {
        // splitLines() copies the text, so data can be moved away afterwards. onDisk_ stays unset
        // for a missing file, which makes save() create it even when there are no lines.
        lines_ = splitLines(data);
        if (found)
            onDisk_ = std::move(data);
    }
}

// The range runs from the section line up to the next section line of whatever name, or to the end
// of the file. Lines above the first section belong to no range, so their keys are not found.
std::optional<ProfileFile::Range> ProfileFile::findSection(std::string_view section) const {
    section = trimBlanks(cutName(section));
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = sectionName(lines_[i]);
        if (!name || !equalNoCase(*name, section))
            continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && !sectionName(lines_[end]))
            ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> ProfileFile::findKey(const Range& range, std::string_view key) const {
    key = trimBlanks(cutName(key));
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        const auto kl = keyLine(lines_[i]);
        if (kl && equalNoCase(kl->key, key))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string> ProfileFile::read(std::string_view section, std::string_view key) const {
    const auto range = findSection(section);
    if (!range)
        return std::nullopt;
    const auto at = findKey(*range, key);
    if (!at)
        return std::nullopt;
    // findKey() returns only lines that keyLine() accepts, so the optional holds a value here.
    return unquoted(keyLine(lines_[*at])->value);
}

std::string ProfileFile::readString(std::string_view section, std::string_view key,
                                    std::string_view def) const {
    if (auto value = read(section, key))
        return std::move(*value);
    return std::string(def.substr(0, kMaxValueLength));
}

std::vector<std::string> ProfileFile::keys(std::string_view section) const {
    std::vector<std::string> out;
    const auto range = findSection(section);
    if (!range)
        return out;
    std::unordered_set<std::string> seen;
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        const auto kl = keyLine(lines_[i]);
        if (!kl)
            continue;
        // The upper-case form serves for comparing alone; the caller gets the key as first spelled
        // in the file.
        if (seen.insert(ansi::upperCase(kl->key)).second)
            out.emplace_back(kl->key);
    }
    return out;
}

std::vector<std::string> ProfileFile::sections() const {
    std::vector<std::string> out;
    for (const std::string& line : lines_) {
        const auto name = sectionName(line);
        if (!name)
            continue;
        const bool seen = std::any_of(out.begin(), out.end(),
                                      [&](const std::string& s) { return equalNoCase(s, *name); });
        if (!seen)
            out.emplace_back(*name);
    }
    return out;
}

bool ProfileFile::hasSection(std::string_view section) const {
    return findSection(section).has_value();
}

bool ProfileFile::write(std::string_view section, std::string_view key, std::string_view value) {
    // Blanks around a name are no part of it, on reading as on writing.
    section = trimBlanks(cutName(section));
    key = trimBlanks(cutName(key));
    // A key line that began with "[" would read as a section line (taking the
    // section's later keys with it) and one that began with ";" as a comment.
    if (holdsLineBreak(section) || section.find(']') != std::string_view::npos || key.empty() ||
        key.front() == '[' || key.front() == ';' || holdsLineBreak(key) ||
        key.find('=') != std::string_view::npos)
        return false;
    // The value goes in at full length; the limit of 255 is applied by unquoted() on reading.
    std::string line = std::string(key) + "=" + folded(value);
    const auto range = findSection(section);
    if (!range) {
        // Directly after the last line, as the platform's profile functions do.
        lines_.push_back("[" + std::string(section) + "]");
        lines_.push_back(std::move(line));
        return true;
    }
    if (const auto at = findKey(*range, key)) {
        lines_[*at] = std::move(line);
        return true;
    }
    // Steps back over blank lines at the end of the section, so the new key joins the others and
    // the gap before the next section stays. With the header at 1, "a=1" at 2, a blank at 3 and
    // the next section at 4, last goes from 4 to 3. It stops just below the header, so an empty
    // section gets its key there.
    std::size_t last = range->end;
    while (last > range->header + 1 && trimBlanks(lines_[last - 1]).empty())
        --last;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(last), std::move(line));
    return true;
}

void ProfileFile::eraseKey(std::string_view section, std::string_view key) {
    const auto range = findSection(section);
    if (!range)
        return;
    if (const auto at = findKey(*range, key))
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*at));
}

void ProfileFile::eraseSection(std::string_view section) {
    // Erasing moves the later lines up and makes the old range useless, so the search starts
    // afresh until no copy is left.
    while (const auto range = findSection(section))
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
}

std::string ProfileFile::bytes() const {
    std::string out;
    for (const std::string& line : lines_) {
        out += line;
        out += "\r\n";
    }
    return out;
}

void ProfileFile::save() {
    if (readError_)
        throw *readError_;
    // Catches a fault that another ProfileFile met on this path, even when this object read the
    // file without trouble.
    if (hadReadFault(path_))
        throw EProfileReadError(
            path_, i18n::translate("profile", "it could not be read earlier in this run"));
    const std::string data = bytes();
    // The same bytes again are no change: they cost no flushes.
    if (onDisk_ == data)
        return;
    std::filesystem::path temp;
    try {
        const std::filesystem::path dir = path_.parent_path();
        // An error in making the folder stays in ec; it is the steps below, which need the folder,
        // that make the save fail.
        std::error_code ec;
        if (!dir.empty() && !std::filesystem::exists(dir, ec))
            std::filesystem::create_directories(dir, ec);
        // The temporary file lies beside the target, so it can be renamed into place. The target
        // is not touched until writeAll() has succeeded, and onDisk_ changes last, so after a
        // failure another save() tries again.
        temp = rtl::createTempBeside(path_);
        writeAll(temp, data);
        rtl::replaceWith(temp, path_);
        onDisk_ = data;
    } catch (const std::exception&) {
        // temp is still empty when making the temporary file is what failed; then there is nothing
        // to remove.
        if (!temp.empty())
            rtl::removeQuietly(temp);
        throw rtl::EIniFileError(path_.string());
    }
}

EProfileReadError::EProfileReadError(const std::filesystem::path& file, const std::string& cause)
    : rtl::Exception(i18n::arg(
          i18n::translate("profile",
                          "Cannot read the settings file %1 (%2); the program goes on with its "
                          "default settings and leaves the file as it is"),
          {file.string(), cause})) {}

bool hadReadFault(const std::filesystem::path& file) {
    ReadFaults& f = readFaults();
    const std::lock_guard lock(f.mutex);
    // Asks only whether there is an entry, so a fault goes on blocking saves after it has been
    // reported.
    return f.reported.count(faultKey(file)) != 0;
}

bool takeReadFaultReport(const std::filesystem::path& file) {
    ReadFaults& f = readFaults();
    const std::lock_guard lock(f.mutex);
    const auto it = f.reported.find(faultKey(file));
    if (it == f.reported.end() || it->second)
        return false;
    // The entry is marked and not erased, because hadReadFault() relies on its being there.
    it->second = true;
    return true;
}

std::filesystem::path profilePath(const std::string& fileName) {
    const std::filesystem::path name(fileName);
    // "t.ini" has no parent path and goes on to the Windows directory, while "./t.ini" has one and
    // is returned unchanged.
    if (name.has_parent_path())
        return name;
    // A bare name must never land in whatever the current folder happens to be.
    if (rtl::windowsDir().empty())
        throw rtl::EIniFileError(fileName);
    return rtl::findFileNoCase(rtl::windowsDir(), fileName);
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view def, const std::string& fileName) {
    return ProfileFile(profilePath(fileName)).readString(section, key, def);
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, const std::string& fileName) {
    // The file is read anew on each call, so for many keys one ProfileFile with a single save() is
    // cheaper.
    ProfileFile file(profilePath(fileName));
    if (!file.write(section, key, value))
        return false;
    try {
        file.save();
    } catch (const rtl::Exception&) {
        return false;
    }
    return true;
}

bool EraseProfileSection(std::string_view section, const std::string& fileName) {
    ProfileFile file(profilePath(fileName));
    // A section that is absent needs no erasing; returning here also keeps a missing file from
    // being created empty.
    if (!file.hasSection(section))
        return true;
    file.eraseSection(section);
    try {
        file.save();
    } catch (const rtl::Exception&) {
        return false;
    }
    return true;
}

std::vector<std::string> GetProfileSectionKeys(std::string_view section,
                                               const std::string& fileName) {
    return ProfileFile(profilePath(fileName)).keys(section);
}

} // namespace profile
