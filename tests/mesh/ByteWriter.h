// Appends little-endian fields to a byte vector, for building file fixtures in tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

// Builds a file image in memory by appending fields in call order, without padding; the wider
// integers and floats all end up as single bytes in the public vector.
class ByteWriter {
public:
    void U8(std::uint8_t value) { bytes.push_back(value); }
    void I16(std::int16_t value) {
        // -2 becomes 0xFFFE and is stored as FE FF.
        const auto bits = static_cast<std::uint16_t>(value);
        U8(static_cast<std::uint8_t>(bits));
        U8(static_cast<std::uint8_t>(bits >> 8));
    }
    void I32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            U8(static_cast<std::uint8_t>(bits >> shift));
    }
    void F32(float value) {
        std::int32_t bits;
        // Copies the bit pattern, not the value: 1.0f is stored as 00 00 80 3F.
        std::memcpy(&bits, &value, sizeof bits);
        I32(bits);
    }
    void Fill(std::size_t count, std::uint8_t value) { bytes.insert(bytes.end(), count, value); }

    std::vector<std::uint8_t> bytes;
};
