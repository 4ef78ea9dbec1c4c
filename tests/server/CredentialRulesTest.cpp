#include "CredentialRules.h"

#include <gtest/gtest.h>

TEST(CredentialRules, UserNamesAreFiveToThirtyBytesOfPrintableUtf8) {
    struct Case {
        std::string name;
        bool valid;
    };
    const Case cases[] = {
        {"abcde", true},
        {"abcd", false},
        {std::string(30, 'x'), true},
        {std::string(31, 'x'), false},
        {"J\xC3\xBCrgen", true},             // ü: two bytes, one letter
        {"\xE2\x9C\x93\xE2\x9C\x93", true}, // two ticks, six bytes
        {"\xC3\xBC\xC3\xBC", false},         // four bytes are too few however many letters
        {"has space", true},
        {"tab\there", false},
        {"new\nline", false},
        {std::string("nul\0byte", 8), false},
        {"del\x7Fhere", false},
        {"c1\xC2\x85here", false},       // U+0085, a C1 control
        {"lone\xC3", false},             // truncated sequence
        {"over\xC0\xAFlong", false},     // overlong '/'
        {"surr\xED\xA0\x80gate", false}, // UTF-16 surrogate
        {"big\xF4\x90\x80\x80one", false}, // past U+10FFFF
        {"stray\x80" "byte", false},
    };
    for (const Case& c : cases) EXPECT_EQ(credentials::isValidUsername(c.name), c.valid) << c.name;
}

TEST(CredentialRules, PasswordsAreFiveToThirtyCharacters) {
    struct Case {
        std::string password;
        bool valid;
    };
    const Case cases[] = {
        {"12345", true},
        {"1234", false},
        {std::string(30, '*'), true},
        {std::string(31, '*'), false},
        {"\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC", true}, // five letters in ten bytes
        {"p\xE9sswd", true},                                 // Latin-1 bytes count one each
        {std::string("nul\0byte", 8), false},
        {"with space", true},
    };
    for (const Case& c : cases) EXPECT_EQ(credentials::isValidPassword(c.password), c.valid) << c.password;
}
