// The help file parser on any text: a file is either refused with the line at
// fault or gives topics that can all be found again by their names.

#include "fuzz/FuzzInput.h"
#include "platform/help/HelpFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const std::string typed = in.text();
    const std::string_view text = in.rest();
    help::HelpFile file;
    try {
        file = help::HelpFile::parse(text);
    } catch (const help::HelpFileError& e) {
        FUZZ_CHECK(e.problem() == help::HelpFileError::Problem::Damaged);
        FUZZ_CHECK(e.line() >= 0);
        return 0;
    }
    FUZZ_CHECK(!file.topics().empty());
    for (const help::HelpTopic& topic : file.topics()) {
        FUZZ_CHECK(file.byId(topic.id) == &topic);
        if (topic.context)
            FUZZ_CHECK(file.byContext(*topic.context) == &topic);
        FUZZ_CHECK(!topic.title.empty());
    }
    for (const auto& entry : file.index())
        for (const size_t t : entry.topics)
            FUZZ_CHECK(t < file.topics().size());
    FUZZ_CHECK(file.matching("").size() == file.index().size());
    for (const auto* entry : file.matching(typed))
        FUZZ_CHECK(entry != nullptr);
    return 0;
}
