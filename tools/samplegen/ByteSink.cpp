// Little-endian appends, independent of the host's byte order.
#include "samplegen/ByteSink.h"

#include <cstring>

void ByteSink::PutU8(std::uint8_t value) { bytes.push_back(value); }

// Low byte first: 0x1234 is stored as 0x34, 0x12.
void ByteSink::PutU16(std::uint16_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFFu));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void ByteSink::PutI16(std::int16_t value) { PutU16(static_cast<std::uint16_t>(value)); }

void ByteSink::PutI32(std::int32_t value) {
    // Shifting the unsigned form brings in zeros instead of copies of the sign bit; -2 is stored
    // as FE FF FF FF.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>((bits >> shift) & 0xFFu));
}

void ByteSink::PutF32(float value) {
    std::int32_t bits = 0;
    static_assert(sizeof bits == sizeof value, "IEEE single precision expected");
    // Copies the bit pattern; a cast would convert the number instead. 1.0f is stored as 00 00 80
    // 3F.
    std::memcpy(&bits, &value, sizeof bits);
    PutI32(bits);
}

// A text that fills or exceeds the field gets no terminating zero.
void ByteSink::PutFixedText(const std::string &text, std::size_t fieldSize) {
    const std::size_t kept = text.size() < fieldSize ? text.size() : fieldSize;
    bytes.insert(bytes.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(kept));
    PutZeros(fieldSize - kept);
}

void ByteSink::PutZeros(std::size_t count) { bytes.insert(bytes.end(), count, 0); }
