/*
 * Keeps notes names and duplicate keys by position, with a stamp of the file they describe. A walk
 * runs begin, visit for each record in order, then complete; until then the index does not count
 * as current. Later writes update single positions and renew the stamp, and current compares it
 * with the file's state on disk.
 */
#include "store/ContactIndex.h"

#include <sys/stat.h>

namespace store {

bool ContactIndex::Stamp::operator==(const Stamp& o) const {
    return device == o.device && inode == o.inode && size == o.size &&
           changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
}

std::optional<ContactIndex::Stamp> ContactIndex::stampOf(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return std::nullopt;
    return Stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

void ContactIndex::forget() {
    notes_.clear();
    keys_ = {};
    walking_ = false;
    stamp_.reset();
}

void ContactIndex::begin(const std::filesystem::path& file) {
    forget();
    // Taken before the first read: a change during the walk makes it stale.
    stamp_ = stampOf(file);
    walking_ = stamp_.has_value();
    next_ = 0;
}

void ContactIndex::visit(const ContactRecord& r) {
    if (!walking_)
        return;
    // Positions only grow during a walk, so the end is always the right hint and each insertion is
    // cheap.
    if (r.inUse() && !r.NotesFile.empty())
        notes_.emplace_hint(notes_.end(), next_, r.NotesFile.str());
    keys_.set(next_, r);
    ++next_;
}

void ContactIndex::complete() {
    if (walking_)
        walking_ = false;
    else
        forget();
}

// Renews the stamp without comparing the old one. Call it only if the index was current before the
// write, or a change made elsewhere would pass as known.
void ContactIndex::written(const std::filesystem::path& file, int p, const ContactRecord& r) {
    if (walking_ || !stamp_)
        return;
    if (r.inUse() && !r.NotesFile.empty())
        notes_[p] = r.NotesFile.str();
    else
        notes_.erase(p);
    keys_.set(p, r);
    stamp_ = stampOf(file);
}

bool ContactIndex::current(const std::filesystem::path& file) const {
    if (walking_ || !stamp_)
        return false;
    const std::optional<Stamp> now = stampOf(file);
    return now && *now == *stamp_;
}

} // namespace store
