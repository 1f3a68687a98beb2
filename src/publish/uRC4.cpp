/*
 * Runs the RC4 key schedule in the constructor and produces the keystream in Crypt. The state and
 * both indexes carry over between Crypt calls, so data split over several calls gives the same
 * output as one call. Deciphering needs a fresh object built with the same key.
 */
#include "publish/uRC4.h"

#include "model/uGlobal.h"

#include <stdexcept>
#include <utility>

TRC4::TRC4(const QByteArray &key)
{
    if (key.isEmpty() || key.size() > 256)
        throw std::invalid_argument("RC4 keys have 1 to 256 bytes"); // a fault of the caller, never of the user
    for (int i = 0; i < 256; ++i)
        fState[size_t(i)] = std::uint8_t(i);
    std::uint8_t j = 0;
    for (int i = 0; i < 256; ++i) {
        // The key repeats cyclically: a 5-byte key uses byte i % 5.
        j = std::uint8_t(j + fState[size_t(i)] + std::uint8_t(key.at(i % key.size())));
        std::swap(fState[size_t(i)], fState[j]);
    }
}

QByteArray TRC4::Crypt(const QByteArray &data)
{
    QByteArray out(data.size(), Qt::Uninitialized);
    for (qsizetype n = 0; n < data.size(); ++n) {
        fI = std::uint8_t(fI + 1);
        fJ = std::uint8_t(fJ + fState[fI]);
        std::swap(fState[fI], fState[fJ]);
        const std::uint8_t k = fState[std::uint8_t(fState[fI] + fState[fJ])];
        out[n] = char(std::uint8_t(data.at(n)) ^ k);
    }
    return out;
}
