/*
 * Names, finds, reads and writes the text files that hold contacts' notes. A name is derived from
 * the caption and numbered when another contact has it, either against a list of names
 * (chooseNotesFileName) or against a remembered set (NotesNames). Reading and writing first refuse
 * a name that is not plain, then resolve it in the program directory, mostly without regard to
 * case. Single notes are replaced whole through writeNotes; bulk writers use
 * writeNewNotesUnflushed for each file and then flushNotesFolder once.
 */
#include "store/Notes.h"

#include "platform/ansi/Ansi.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Sys.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

namespace {

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (ansi::upCase(a[i]) != ansi::upCase(b[i]))
            return false;
    return true;
}

bool named(const std::vector<std::string>& names, std::string_view name) {
    for (const std::string& n : names)
        if (equalNoCase(n, name))
            return true;
    return false;
}

std::filesystem::path notesPath(std::string_view name) {
    return rtl::findFileNoCase(rtl::programDir(), ansi::toUtf8(name));
}

} // namespace

// The cut to 8 comes after the commas and blanks are dropped: "Smith, Johanna" becomes
// "SmithJohanna", then "SmithJoh.txt". Characters such as "/" stay in, so the result need not be a
// plain file name.
std::string notesFileName(std::string_view caption) {
    std::string kept;
    for (char c : caption)
        if (c != ',' && c != ' ')
            kept += c;
    return kept.substr(0, 8) + ".txt";
}

bool isFileNameCharacter(char c) {
    // Without the cast, a signed char would make bytes from 0x80 up negative, and accented letters
    // would be refused as control characters.
    return static_cast<unsigned char>(c) >= 32 &&
           std::string_view("/\\:*?\"<>|").find(c) == std::string_view::npos;
}

bool isPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           std::all_of(name.begin(), name.end(), isFileNameCharacter);
}

// n must have at most 8 digits, or 8 - number.size() wraps round and the base is not cut; both
// callers stop below 100000000. "SmithJoh" with 12 gives "SmithJ12.txt", while "LeeAl" with 1 has
// room and gives "LeeAl1.txt".
std::string numberedNotesFileName(std::string_view base, int n) {
    const std::string number = std::to_string(n);
    return std::string(base.substr(0, 8 - number.size())) + number + ".txt";
}

std::string chooseNotesFileName(std::string_view caption, std::string_view ownNotesFile,
                                const std::vector<std::string>& otherNames,
                                const std::function<bool(const std::string&)>& existsOnDisk) {
    const std::string derived = notesFileName(caption);
    // The disk is not asked about the derived name; only another contact's claim moves the choice
    // on to numbers.
    if (!named(otherNames, derived))
        return derived;
    const std::string base = derived.substr(0, derived.size() - 4);
    for (int n = 1; n < 100000000; ++n) {
        const std::string candidate = numberedNotesFileName(base, n);
        if (named(otherNames, candidate))
            continue;
        // The own name is compared first, because its file is normally on disk and would otherwise
        // be passed over, giving the contact a new name at each save.
        if (equalNoCase(candidate, ownNotesFile) || !existsOnDisk(candidate))
            return candidate;
    }
    // Every name of the pattern taken: a hundred million notes files.
    throw rtl::EFCreateError(notesDisplayPath(derived));
}

std::vector<std::string> otherNotesFiles(ContactFile& file, int self) {
    std::vector<std::string> names;
    // A current index already pairs positions with names, which spares reading the file.
    if (const ContactIndex* index = file.currentIndex()) {
        for (const auto& [position, name] : index->notesNames())
            if (position != self)
                names.push_back(name);
        return names;
    }
    if (!file.exists())
        return names;
    ContactRecord buffer = zeroRecord();
    int position = 0;
    try {
        file.scanContacts(buffer, [&](const ContactRecord& r) {
            if (position != self && r.inUse() && !r.NotesFile.empty())
                names.push_back(r.NotesFile.str());
            // Counted for free records too, so that position stays the record's place in the file
            // and can be compared with self.
            ++position;
        });
    } catch (const rtl::EInOutError& e) {
        // Only the read past the end, from a torn last record, is forgiven; the names gathered up
        // to there are returned.
        if (e.errorCode() != rtl::kReadBeyondEnd)
            throw;
        file.close();
    }
    return names;
}

bool notesFileExists(const std::string& name) {
    if (!isPlainFileName(name))
        return false;
    // With an error code, exists reports a failed look-up as false instead of throwing.
    std::error_code ec;
    return std::filesystem::exists(notesPath(name), ec);
}

std::string notesDisplayPath(std::string_view name) {
    std::string dir = rtl::programDir().string();
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir + ansi::toUtf8(name);
}

std::string readNotes(std::string_view name) {
    if (!isPlainFileName(name))
        throw rtl::EFOpenError(notesDisplayPath(name));
    int fd = -1;
    struct stat st {};
    try {
        // The name as it is first, which is the file the search by case
        // would find first: an export reads thousands of notes files, and
        // the search costs a look-up of its own for each.
        try {
            fd = rtl::openRegular(rtl::programDir() / ansi::toUtf8(name), O_RDONLY, 0, &st);
        } catch (const rtl::EInOutError& e) {
            // Only a missing file leads to the search by case. Any other failure goes to the outer
            // handlers, since another spelling would not explain it.
            if (e.errorCode() != rtl::kFileNotFound)
                throw;
            fd = rtl::openRegular(notesPath(name), O_RDONLY, 0, &st);
        }
    } catch (const rtl::ENotRegularFile& e) {
        throw rtl::EFOpenError(notesDisplayPath(name), e.what());
    } catch (const rtl::EInOutError&) {
        throw rtl::EFOpenError(notesDisplayPath(name));
    }
    // Read straight into a text of the file's size and a byte more, so that
    // the end shows without growing it: an export reads thousands of small
    // files. A read of a regular file that gives less than it was asked for
    // has reached the end, and needs no other read to say so.
    const size_t expected = st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 4096;
    std::string bytes;
    size_t used = 0;
    for (;;) {
        // True on the first pass, when both are 0, and again only if the file has grown since its
        // size was taken; then the buffer doubles.
        if (used == bytes.size())
            bytes.resize(std::max(expected, bytes.size() * 2));
        const ssize_t n =
            rtl::sys::pread(fd, bytes.data() + used, bytes.size() - used, static_cast<off_t>(used));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Saved before close, which may overwrite errno.
            const int err = errno;
            ::close(fd);
            throw rtl::EFOpenError(notesDisplayPath(name),
                                   rtl::ioErrorText(rtl::ioCodeFromErrno(err)));
        }
        used += static_cast<size_t>(n);
        if (used < bytes.size())
            break;
    }
    bytes.resize(used);
    if (rtl::sys::close(fd) != 0)
        throw rtl::EFOpenError(notesDisplayPath(name),
                               rtl::ioErrorText(rtl::ioCodeFromErrno(errno)));
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            text += '\n';
            // Skips the LF of a CR LF pair so that the pair gives one line break, while a lone CR
            // gives one by itself.
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            text += bytes[i];
        }
    }
    return text;
}

namespace {

// The bytes of a notes file: each line followed by CR LF, a long line cut
// into lines of 255.
std::string notesBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        size_t from = 0;
        // The test comes last so that an empty line still gets its CR LF. A line of 300 becomes
        // 255 and 45; one of exactly 255 stays a single line with no empty one after it.
        do {
            bytes.append(line, from, kNotesLineLimit);
            bytes += "\r\n";
            from += kNotesLineLimit;
        } while (from < line.size());
    }
    return bytes;
}

void writeNotesAt(std::string_view name, const std::filesystem::path& path,
                  const std::vector<std::string>& lines) {
    if (!isPlainFileName(name))
        throw rtl::EFCreateError(notesDisplayPath(name));
    const std::string bytes = notesBytes(lines);
    try {
        // A buffer the size of the text: notes are small.
        rtl::ReplacementFile file(path, std::max<size_t>(bytes.size(), 1));
        file.write(bytes.data(), bytes.size());
        // The new text takes the file's place only here, so a failed write leaves the earlier
        // notes standing.
        file.commit();
    } catch (const rtl::EInOutError& e) {
        throw rtl::EFCreateError(notesDisplayPath(name), e.what());
    }
}

} // namespace

void writeNotes(std::string_view name, const std::vector<std::string>& lines) {
    // A name that is not plain is never looked up; the empty path goes unused because writeNotesAt
    // throws before touching it.
    writeNotesAt(name, isPlainFileName(name) ? notesPath(name) : std::filesystem::path(), lines);
}

void writeNewNotesUnflushed(std::string_view name, const std::vector<std::string>& lines) {
    if (!isPlainFileName(name))
        throw rtl::EFCreateError(notesDisplayPath(name));
    const std::filesystem::path path = rtl::programDir() / ansi::toUtf8(name);
    const std::string bytes = notesBytes(lines);
    // O_EXCL makes the open fail if the name exists. That failure throws before the removal below,
    // so a file that was already there is never deleted.
    const int fd = rtl::sys::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    if (fd < 0)
        throw rtl::EFCreateError(notesDisplayPath(name), rtl::ioErrorText(rtl::ioCodeFromErrno(
                                                             errno, rtl::IoDirection::Writing)));
    int err = 0;
    // A short write goes on from done, and an interrupted one is tried again because err stays 0.
    // A write of 0 bytes counts as a full disk, which keeps the loop from running for ever.
    for (size_t done = 0; done < bytes.size() && err == 0;) {
        const ssize_t n = rtl::sys::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<size_t>(n);
        else if (n == 0)
            err = ENOSPC;
        else if (errno != EINTR)
            err = errno;
    }
    // Closing can be the first to report a failed write, so its error counts, but never hides an
    // earlier one.
    if (rtl::sys::close(fd) != 0 && err == 0)
        err = errno;
    if (err != 0) {
        rtl::removeQuietly(path);
        throw rtl::EFCreateError(notesDisplayPath(name), rtl::ioErrorText(rtl::ioCodeFromErrno(
                                                             err, rtl::IoDirection::Writing)));
    }
}

void flushNotesFolder() {
    const std::filesystem::path& dir = rtl::programDir();
    const int fd = rtl::sys::open(dir, O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        throw rtl::EInOutError(rtl::ioCodeFromErrno(errno, rtl::IoDirection::Writing), dir);
    // One call covers every file written before it on this file system, so it must come after the
    // last writeNewNotesUnflushed.
    if (rtl::sys::syncfs(fd) != 0) {
        const int err = errno;
        rtl::sys::close(fd);
        throw rtl::EInOutError(rtl::ioCodeFromErrno(err, rtl::IoDirection::Writing), dir);
    }
    rtl::sys::close(fd);
}

void NotesNames::take(const std::string& name) {
    taken_.insert(ansi::upperCase(name));
}

std::string NotesNames::choose(const std::string& caption) {
    std::string derived = notesFileName(caption);
    // Runs after the cut to 8 characters and replaces one for one, so the length and the ".txt"
    // that is cut off below stay as they are.
    for (char& ch : derived)
        if (!isFileNameCharacter(ch))
            ch = '_';
    std::string name = derived;
    if (taken_.count(ansi::upperCase(name))) {
        const std::string base = derived.substr(0, derived.size() - 4);
        // Starts at 0 for a new base. Names are never given back, so numbers already tried need no
        // second look: if "SmithJoh.txt" and "SmithJo1.txt" were handed out, the next call starts
        // at 2.
        int& n = lastNumber_[ansi::upperCase(base)];
        do {
            if (++n >= 100000000) // every name of the pattern taken
                throw rtl::EFCreateError(notesDisplayPath(derived));
            name = numberedNotesFileName(base, n);
        } while (taken_.count(ansi::upperCase(name)));
    }
    // Marks the name at once, so the next contact with the same caption gets another.
    take(name);
    return name;
}

} // namespace store
