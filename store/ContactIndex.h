#pragma once
// What the commands keep of the whole data file, by position: the notes file
// each contact in use names, and the keys the duplicate check compares. The
// ContactFile that owns it gathers it on a walk of the whole file and keeps it
// up to date with every record it writes, so Save needs no walk of its own. It
// describes the file only while the file is the one it was gathered from and
// written to: a file replaced (a restore, an import, a conversion), changed by
// anything else, or walked only part way makes it unknown until the next walk.

#include "store/ContactRecord.h"
#include "store/Duplicates.h"

#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>

namespace store {

class ContactIndex {
public:
    // A walk of the file begins: what was known goes at once, so that a full
    // file's is never held twice.
    void begin(const std::filesystem::path& file);
    // The record at the walk's next position.
    void visit(const ContactRecord& r);
    // The walk read the whole file.
    void complete();
    // A write of r at position p succeeded.
    void written(const std::filesystem::path& file, int p, const ContactRecord& r);
    void forget();

    // Whether it describes file as it is now.
    bool current(const std::filesystem::path& file) const;
    // The NotesFile of every contact in use that names one, by position.
    const std::map<int, std::string>& notesNames() const { return notes_; }
    const DuplicateKeys& duplicateKeys() const { return keys_; }

private:
    // Which file, how long, last changed when: a replaced file is another
    // inode, a file written by anything else has another time of change.
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec changed{};
        bool operator==(const Stamp& o) const;
    };
    static std::optional<Stamp> stampOf(const std::filesystem::path& file);

    std::map<int, std::string> notes_;
    DuplicateKeys keys_;
    int next_ = 0; // the walk's next position
    bool walking_ = false;
    std::optional<Stamp> stamp_; // set while known
};

} // namespace store
