#pragma once

#include <optional>
#include <string>

// Argon2id hashes in libsodium's self-describing string form. Slow on purpose
// (about 19 MiB and 2 passes), so it runs on the worker thread only.
class PasswordHasher {
public:
    PasswordHasher();

    std::optional<std::string> hash(const std::string& password) const;
    bool verify(const std::string& storedHash, const std::string& password) const;
    // Spends the same time as a real verification, so an unknown name cannot be told
    // from a wrong password by the time the answer takes.
    void verifyAgainstDummy(const std::string& password) const;

private:
    std::string dummyHash;
};
