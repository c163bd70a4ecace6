/*
 * Plain text functions without state, working byte by byte and returning new strings;
 * splitContactName() builds both names with removeBlanks().
 */
#include "forms/Fminput/Normalise.h"

#include "platform/ansi/Ansi.h"

namespace editor {

std::string removeBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ')
            out += c;
    return out;
}

std::string capitalFirst(std::string_view text, size_t kept) {
    if (text.empty())
        return {};
    std::string out(1, ansi::upCase(text.front()));
    // For a one-character text, position 1 is the end, which substr() accepts and answers with
    // nothing. An empty text would throw here, hence the early return.
    out += text.substr(1, kept);
    return out;
}

ContactNameSplit splitContactName(std::string_view caption) {
    ContactNameSplit split;
    const size_t comma = caption.find(',');
    if (comma == std::string_view::npos) {
        split.companyName = std::string(caption);
        return split;
    }
    split.hasComma = true;
    split.lastName = removeBlanks(caption.substr(0, comma));
    split.firstName = removeBlanks(caption.substr(comma + 1));
    return split;
}

} // namespace editor
