#pragma once
// The tidying rules the editor applies as fields are left, and the split of
// the contact name into last and first name. Texts are Windows-1252 bytes.

#include <string>
#include <string_view>

namespace editor {

// The text without its blanks (32), wherever they stand.
std::string removeBlanks(std::string_view text);

// The first character made a capital (ASCII letters only), followed by at most
// `kept` characters from the second one on. An empty text stays empty.
std::string capitalFirst(std::string_view text, size_t kept);

// Where the contact name goes: with a comma, the blank-free text before the
// first comma is the last name and the blank-free rest the first name; without
// one, the whole name is the company name.
struct ContactNameSplit {
    bool hasComma = false;
    std::string lastName;
    std::string firstName;
    std::string companyName;
};
ContactNameSplit splitContactName(std::string_view caption);

} // namespace editor
