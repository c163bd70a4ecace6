/*
 * Moves all the whole records of a file in one transfer by declaring them a single big record to
 * rtl::RecordFile. Reading opens the file twice, first to learn its size and then to read with
 * that size; writing fills a temporary file that then takes the target's place.
 */
#include "store/WholeFile.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/RecordFile.h"

namespace store {

RecordRun loadRecords(const std::filesystem::path& path, size_t recordSize) {
    RecordRun run;
    run.recordSize = recordSize;
    rtl::RecordFile file(recordSize);
    file.assign(path);
    file.reset();
    const auto size = static_cast<size_t>(file.sizeInBytes());
    file.close();
    // With 890-byte records, a file of 2000 bytes gives count 2 and a tail of 220 bytes, so
    // partialTail is set and those bytes are not read.
    run.count = size / recordSize;
    run.partialTail = size % recordSize != 0;
    // Returning here keeps the second open from being given a record size of 0.
    if (run.count == 0)
        return run;
    // One "record" spanning every whole record: one checked transfer.
    run.bytes.resize(run.count * recordSize);
    rtl::RecordFile whole(run.bytes.size());
    whole.assign(path);
    whole.reset();
    whole.read(run.bytes.data());
    whole.close();
    return run;
}

RecordRun readAllRecords(const std::filesystem::path& path, size_t recordSize) {
    RecordRun run = loadRecords(path, recordSize);
    if (run.partialTail)
        throw rtl::EInOutError(rtl::kReadBeyondEnd);
    return run;
}

void replaceWithRecords(const std::filesystem::path& target, const void* records, size_t count,
                        size_t recordSize) {
    const std::filesystem::path temp = rtl::createTempBeside(target);
    try {
        // For no records the ordinary record size stands in for 0, and the file is left empty.
        rtl::RecordFile file(count == 0 ? recordSize : count * recordSize);
        file.assign(temp);
        file.rewrite();
        if (count != 0)
            file.write(records);
        file.close();
    } catch (...) {
        rtl::removeQuietly(temp);
        throw;
    }
    rtl::replaceWith(temp, target);
}

} // namespace store
