/*
 * Checks names and passwords against the rules in the header. Both use one strict UTF-8 decoder
 * that returns nullopt on any malformed sequence. A name must decode; a password that fails to
 * decode is measured in bytes instead.
 */
#include "CredentialRules.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace credentials {
namespace {
constexpr std::size_t MinimumLength = 5;
constexpr std::size_t MaximumLength = 30;

// Code points of strict UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
std::optional<std::vector<char32_t>> decodeUtf8(const std::string& text) {
    std::vector<char32_t> codePoints;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int continuation = 0;
        char32_t value = 0;
        char32_t smallest = 0;
        if (lead < 0x80) {
            value = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            continuation = 1;
            value = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            continuation = 2;
            value = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            continuation = 3;
            value = lead & 0x07;
            smallest = 0x10000;
        } else {
            return std::nullopt;
        }
        // Rejects a lead byte whose continuation bytes would run past the end. For an ASCII byte
        // continuation is 0 and i is below size, so this check never fires.
        if (i + continuation >= text.size()) return std::nullopt;
        for (int k = 1; k <= continuation; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            value = (value << 6) | (next & 0x3F);
        }
        // smallest rejects overlong forms: C0 80 decodes to 0, which is below 0x80.
        if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
        codePoints.push_back(value);
        i += continuation + 1;
    }
    return codePoints;
}

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }
} // namespace

bool isValidUsername(const std::string& name) {
    // The length limit counts bytes and is checked before decoding, so a name of 30 two-byte
    // characters (60 bytes) fails.
    if (name.size() < MinimumLength || name.size() > MaximumLength) return false;
    auto codePoints = decodeUtf8(name);
    if (!codePoints) return false;
    for (char32_t c : *codePoints)
        if (isControl(c)) return false;
    return true;
}

bool isValidPassword(const std::string& password) {
    if (password.find('\0') != std::string::npos) return false;
    auto codePoints = decodeUtf8(password);
    const std::size_t length = codePoints ? codePoints->size() : password.size();
    return length >= MinimumLength && length <= MaximumLength;
}

} // namespace credentials
