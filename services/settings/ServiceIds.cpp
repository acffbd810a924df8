/*
 * Makes, checks and hashes service IDs. A new ID is drawn from the system's random source already
 * in normal form, while a typed one goes through NormalServiceId first, so that both hash alike.
 */
#include "settings/ServiceIds.h"

#include <QCryptographicHash>

#include <sys/random.h>

#include <array>
#include <cctype>
#include <stdexcept>

namespace vorda {

namespace {

constexpr std::string_view Alphabet = "abcdefghijkmnpqrstuvwxyz23456789";
constexpr size_t IdLength = 32;

} // namespace

std::string NewServiceId() {
    std::array<unsigned char, IdLength> bytes{};
    size_t filled = 0;
    // getrandom may deliver fewer bytes than asked for, so the rest is requested again.
    while (filled < bytes.size()) {
        const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0)
            throw std::runtime_error("no random source");
        filled += static_cast<size_t>(got);
    }
    std::string id;
    // For example, byte 200 leaves 8 and picks "i".
    for (unsigned char b : bytes)
        id += Alphabet[b % Alphabet.size()]; // 256 is a multiple of 32: no bias
    return id;
}

std::string NormalServiceId(std::string_view typed) {
    if (typed.size() != IdLength)
        return {};
    std::string id;
    for (char c : typed) {
        // The cast matters: tolower is undefined for negative char values.
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Refuses l, o, 0 and 1, among others.
        if (Alphabet.find(lower) == std::string_view::npos)
            return {};
        id += lower;
    }
    return id;
}

std::string ServiceIdHash(std::string_view normalId) {
    const QByteArray digest = QCryptographicHash::hash(
        QByteArray(normalId.data(), static_cast<qsizetype>(normalId.size())), QCryptographicHash::Sha256);
    return digest.toHex().toStdString();
}

} // namespace vorda
