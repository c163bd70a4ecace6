#pragma once
// A contact's notes: a text file in the program directory whose name the
// record's NotesFile holds, lines ended by CR LF, Windows-1252 bytes.

#include "store/ContactFile.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace store {

inline constexpr size_t kNotesLineLimit = 255;

// The name a contact's notes are written under: the caption without its commas
// and blanks, its first 8 characters, then ".txt".
std::string notesFileName(std::string_view caption);

// Whether a file name of the Windows release's file system could hold c: not
// a control character nor one of / \ : * ? " < > |.
bool isFileNameCharacter(char c);

// Whether name names a file of the program directory and nothing else: not
// empty, not "." or "..", and free of the characters a file name of the
// Windows release's file system could not hold (/ \ : * ? " < > | and controls), so the
// notes files stay usable there.
bool isPlainFileName(std::string_view name);

// The n-th name of the numbered pattern for a derived name's base (its part
// before ".txt"): the base cut to leave room for the number, the number, ".txt".
std::string numberedNotesFileName(std::string_view base, int n);

// The name to write a contact's notes under: notesFileName(caption), unless a
// name of otherNames (the NotesFile of every other contact in use) already
// names that file, case ignored as the file system ignores it. Then the first
// free name of at most 8 characters plus ".txt" made of the derived name with a
// number at its end: free means no other contact names it and no file of that
// name is on disk, unless it is ownNotesFile, the name this contact already uses.
std::string chooseNotesFileName(std::string_view caption, std::string_view ownNotesFile,
                                const std::vector<std::string>& otherNames,
                                const std::function<bool(const std::string&)>& existsOnDisk);

// The NotesFile of every contact in use in the data file except the one at
// position self (-1: none), from the file's index when it is current, else
// read from the file. A missing file holds none; a torn last record ends the
// walk without an error, as appending to such a file still works.
std::vector<std::string> otherNotesFiles(ContactFile& file, int self);

// Whether a file of that name is in the program directory, case ignored.
bool notesFileExists(const std::string& name);

// The path shown in messages about the file: the program directory, a
// separator and the name.
std::string notesDisplayPath(std::string_view name);

// The file's text with every line break (CR LF, CR or LF) as "\n". A name that
// is not a plain file name, or a file that cannot be read, throws
// rtl::EFOpenError ("Cannot open file %s") with the full path.
std::string readNotes(std::string_view name);

// Writes each line followed by CR LF, a line longer than 255 characters as
// several lines of 255 and a last shorter one, replacing the file whole. A
// name that is not a plain file name, or a file that cannot be written,
// throws rtl::EFCreateError ("Cannot create file %s") with the full path and
// leaves any earlier file as it was.
void writeNotes(std::string_view name, const std::vector<std::string>& lines);

// Writes a new notes file as writeNotes lays out its lines, under a name the
// caller knows no file of the program directory has (created only if none
// has, never over one), straight under its name and not flushed: an import
// writes thousands and flushes them all at once with flushNotesFolder before
// its data file names them. Throws rtl::EFCreateError as writeNotes; a file
// left part written is removed.
void writeNewNotesUnflushed(std::string_view name, const std::vector<std::string>& lines);

// Flushes the notes files written and the program directory itself to disk, in
// one flush of its file system. Throws rtl::EInOutError naming the directory.
void flushNotesFolder();

// The notes file names a command that adds many contacts hands out, by the
// editor's rule (chooseNotesFileName, which asks a list of names for each
// candidate): the name derived from the caption, else that name with the first
// free number at its end. Each name's last number is remembered, so a thousand
// contacts of one name cost no more than a thousand of different names. A
// character the file system refuses in a name becomes "_" first: a caption
// such as "AC/DC" still gets its notes file. Every name taken (by other
// contacts, or by files in the program directory) is told with take().
class NotesNames {
public:
    void take(const std::string& name);
    // Throws rtl::EFCreateError when every name of the pattern is taken.
    std::string choose(const std::string& caption);

private:
    std::unordered_set<std::string> taken_; // upper case
    std::unordered_map<std::string, int> lastNumber_;
};

} // namespace store
