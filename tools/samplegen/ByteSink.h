// Appends little-endian values to a growing byte buffer, as the binary formats store them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ByteSink {
public:
    void PutU8(std::uint8_t value);
    void PutU16(std::uint16_t value);
    void PutI16(std::int16_t value);
    void PutI32(std::int32_t value);
    void PutF32(float value);
    // The text's bytes, cut or padded with zero bytes to exactly fieldSize.
    void PutFixedText(const std::string &text, std::size_t fieldSize);
    void PutZeros(std::size_t count);

    std::size_t Size() const { return bytes.size(); }
    std::vector<std::uint8_t> &Bytes() { return bytes; }

private:
    std::vector<std::uint8_t> bytes;
};
