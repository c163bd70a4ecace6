#pragma once
// One copy of the program per program directory.
//
// Two copies on one data file would each write records by the positions they
// last read, so one could overwrite a contact the other has moved. A copy
// therefore holds an exclusive lock on a file in the program directory for as
// long as it runs. The lock is the kernel's (flock), so it goes away with the
// process however that ends, kill -9 included; the lock file itself stays and
// is taken over by the next copy.
//
// The lock counts only if it really is held: a directory, named pipe or link
// put in the lock file's place (the program directory may be writable by
// others), or a lock file the system cannot lock, refuses the start. Only a
// program directory this user cannot write at all opens without the lock,
// since no copy can change the contacts there.

#include "store/ContactFile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace app {

inline constexpr const char* kLockFileName = store::kLockFileName;

class ProgramLock {
public:
    enum class State {
        Held,     // this process holds the directory
        Busy,     // another copy holds it
        ReadOnly, // the directory cannot be written: no lock, and none needed
        Refused   // the lock cannot be held: the program must not start
    };

    explicit ProgramLock(const std::filesystem::path& programDir);
    ~ProgramLock();
    ProgramLock(const ProgramLock&) = delete;
    ProgramLock& operator=(const ProgramLock&) = delete;

    State state() const { return state_; }
    // Why the lock could not be taken (ReadOnly, Refused): the lock file's
    // path and the reason.
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    State state_ = State::Refused;
    std::string error_;
};

// What the second copy says.
std::string alreadyRunningText(const std::filesystem::path& programDir);
// What a copy refused by its lock says; reason is ProgramLock::error().
std::string lockRefusedText(const std::filesystem::path& programDir, const std::string& reason);

// Whether name is a temporary file of this program in the program directory:
// a hidden replacement of the data file, its backup, a notes file, the contact
// store or its backup's companion (and the log SQLite keeps beside one of
// those), named as rtl::createTempBeside names them (".Orvandy3.dat.0123abcd.tmp").
bool isStaleTempName(const std::string& name);

// Removes the temporary files that a copy killed while replacing a file left
// behind; only while holding the ProgramLock, so no running copy is writing
// them. Only regular files by that pattern go; returns their names.
std::vector<std::string> removeStaleTemps(const std::filesystem::path& programDir);

} // namespace app
