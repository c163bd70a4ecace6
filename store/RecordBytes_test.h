#pragma once
// Record images for the store's tests, written byte by byte from the offset
// tables of the file formats, never through the record structs, so a struct
// that drifts from the format shows up as a difference.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace recbytes {

struct Field {
    size_t offset;
    size_t capacity; // for a text field; 0 for the others
};

// The data file's record, 890 bytes.
namespace cur {
inline constexpr size_t kSize = 890;
inline constexpr Field Caption{0, 60}, Categories{61, 0}, WhitePages{71, 0}, YellowPages{72, 0},
    RecordNo{73, 0}, FirstName{75, 25}, LastName{101, 30}, HomeAddress{132, 30}, Apt{163, 5},
    HomeCity{169, 25}, HomeState{195, 3}, HomeZip{199, 10}, HomePhone{210, 15}, HomeEmail{226, 40},
    HomeCountry{267, 60}, Relation{328, 60}, Birthday{389, 0}, CompanyName{397, 60},
    BusAddress{458, 30}, BusSuite{489, 5}, BusCity{495, 25}, BusState{521, 3}, BusZip{525, 10},
    BusPhone{536, 15}, BusFax{552, 15}, BusPhoneExt{568, 5}, BusEmail{574, 40}, BusWebSite{615, 60},
    LastContactDate{676, 0}, BusCountry{684, 60}, NotesFile{745, 144};
} // namespace cur

// The earlier release's record, 681 bytes.
namespace old {
inline constexpr size_t kSize = 681;
inline constexpr Field Categories{0, 0}, WhitePages{10, 0}, YellowPages{11, 0}, FirstName{14, 25},
    LastName{40, 30}, HomeAddress{71, 30}, Apt{102, 5}, HomeCity{108, 25}, HomeState{134, 2},
    HomeZip{137, 10}, HomePhone{148, 15}, HomeEmail{164, 40}, Relation{205, 60}, Birthday{266, 0},
    CompanyName{270, 60}, BusAddress{331, 30}, BusSuite{362, 5}, BusCity{368, 25}, BusState{394, 2},
    BusZip{397, 10}, BusPhone{408, 15}, BusPhoneExt{424, 5}, BusEmail{430, 40}, BusWebSite{471, 60},
    LastContactDate{532, 0}, NotesFile{536, 144};
} // namespace old

class Image {
public:
    explicit Image(size_t size, char fill = '\0') : bytes_(size, fill) {}

    // A length byte and the text; the bytes after it are left as they are.
    Image& text(Field f, std::string_view s) {
        bytes_[f.offset] = static_cast<char>(s.size());
        bytes_.replace(f.offset + 1, s.size(), s);
        return *this;
    }
    Image& byte(size_t offset, uint8_t v) {
        bytes_[offset] = static_cast<char>(v);
        return *this;
    }
    Image& int16(Field f, int16_t v) { return little(f.offset, static_cast<uint16_t>(v), 2); }
    Image& int32(Field f, int32_t v) { return little(f.offset, static_cast<uint32_t>(v), 4); }
    Image& float64(Field f, double v) { return little(f.offset, std::bit_cast<uint64_t>(v), 8); }

    const std::string& bytes() const { return bytes_; }
    operator const std::string&() const { return bytes_; }

private:
    Image& little(size_t offset, uint64_t v, int n) {
        for (int i = 0; i < n; ++i)
            bytes_[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return *this;
    }
    std::string bytes_;
};

// A record image of deterministic noise (distinct for each seed) with a caption
// and a RecordNo, so a copy that changes any other byte is caught.
inline Image noisyRecord(uint32_t seed, std::string_view caption, int16_t recordNo) {
    Image image(cur::kSize);
    uint32_t x = seed * 2654435761u + 1;
    for (size_t i = 0; i < cur::kSize; ++i) {
        x = x * 1664525u + 1013904223u;
        image.byte(i, static_cast<uint8_t>(x >> 24));
    }
    image.text(cur::Caption, caption);
    image.int16(cur::RecordNo, recordNo);
    return image;
}

// Little-endian 16-bit integer at a byte offset of a string.
inline int16_t int16At(const std::string& bytes, size_t offset) {
    return static_cast<int16_t>(static_cast<uint8_t>(bytes[offset]) |
                                (static_cast<uint8_t>(bytes[offset + 1]) << 8));
}

} // namespace recbytes
