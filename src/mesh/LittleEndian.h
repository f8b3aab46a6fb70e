// Bounds-checked view of a file image in memory with little-endian field reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

class CLittleEndianBytes {
public:
    CLittleEndianBytes(const std::uint8_t *bytes, std::size_t length) : data(bytes), size(length) {}

    std::size_t Size() const { return size; }

    // True when need bytes exist at offset; written as a subtraction so it cannot overflow.
    bool Has(std::uint64_t offset, std::uint64_t need) const { return offset <= size && need <= size - offset; }

    // The readers below trust offsets already checked with Has.
    std::uint8_t U8(std::size_t offset) const { return data[offset]; }
    std::int16_t I16(std::size_t offset) const { return static_cast<std::int16_t>(U16(offset)); }
    std::int32_t I32(std::size_t offset) const { return static_cast<std::int32_t>(U32(offset)); }
    float F32(std::size_t offset) const {
        const std::uint32_t bits = U32(offset);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    const std::uint8_t *At(std::size_t offset) const { return data + offset; }

private:
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // The file's order is the processor's: one load each, where byte by byte cost a shift and an
    // or per byte in the readers' loops over triangles and pixels.
    std::uint16_t U16(std::size_t offset) const {
        std::uint16_t value;
        std::memcpy(&value, data + offset, sizeof value);
        return value;
    }
    std::uint32_t U32(std::size_t offset) const {
        std::uint32_t value;
        std::memcpy(&value, data + offset, sizeof value);
        return value;
    }
#else
    std::uint16_t U16(std::size_t offset) const {
        return static_cast<std::uint16_t>(data[offset] | (data[offset + 1] << 8));
    }
    std::uint32_t U32(std::size_t offset) const {
        return static_cast<std::uint32_t>(data[offset]) | (static_cast<std::uint32_t>(data[offset + 1]) << 8) |
               (static_cast<std::uint32_t>(data[offset + 2]) << 16) |
               (static_cast<std::uint32_t>(data[offset + 3]) << 24);
    }
#endif

    const std::uint8_t *data;
    std::size_t size;
};
