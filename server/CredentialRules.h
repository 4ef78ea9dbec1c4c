#pragma once

#include <string>

// What the server accepts as a user name and a password before touching the database.
namespace credentials {

// 5 to 30 bytes of valid UTF-8 without control characters.
bool isValidUsername(const std::string& name);
// 5 to 30 characters (UTF-8 code points; bytes when the text is not UTF-8, as an
// older client may send Latin-1). Anything but NUL is allowed.
bool isValidPassword(const std::string& password);

} // namespace credentials
