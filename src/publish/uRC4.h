// The published RC4 stream cipher: the key schedule over 256 bytes, then the keystream combined
// with the data by exclusive or, no keystream bytes discarded. Enciphering and deciphering are one.
#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>

class TRC4
{
public:
    // Keys of 1 to 256 bytes; any other length throws EPagelarkError("RC4: Invalid key length").
    explicit TRC4(const QByteArray &key);
    // Transforms data with the next bytes of the keystream.
    QByteArray Crypt(const QByteArray &data);

private:
    std::array<std::uint8_t, 256> fState{};
    std::uint8_t fI = 0;
    std::uint8_t fJ = 0;
};
