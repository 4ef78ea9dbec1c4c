/*
 * Wraps libsodium's Argon2id string API with fixed cost limits. The constructor initialises
 * libsodium and stores a hash of a random secret, so verifyAgainstDummy pays the full cost of a
 * verification.
 */
#include "PasswordHasher.h"

#include <sodium.h>

#include <stdexcept>

namespace {
constexpr unsigned long long OpsLimit = 2;
constexpr std::size_t MemLimit = 19 * 1024 * 1024;
} // namespace

PasswordHasher::PasswordHasher() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
    // A random password nobody knows; only its cost matters.
    unsigned char secret[16];
    randombytes_buf(secret, sizeof secret);
    // The secret is hashed with the same limits as real passwords, so verifying against it costs
    // the same time.
    auto dummy = hash(std::string(reinterpret_cast<const char*>(secret), sizeof secret));
    sodium_memzero(secret, sizeof secret);
    if (!dummy) throw std::runtime_error("could not hash a password (out of memory?)");
    dummyHash = *dummy;
}

std::optional<std::string> PasswordHasher::hash(const std::string& password) const {
    char out[crypto_pwhash_STRBYTES];
    // A nonzero result, such as when memory runs out, gives nullopt.
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), OpsLimit, MemLimit,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;
    return std::string(out);
}

bool PasswordHasher::verify(const std::string& storedHash, const std::string& password) const {
    return crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::verifyAgainstDummy(const std::string& password) const {
    (void)verify(dummyHash, password);
}
