#pragma once

#include <string>

class TextInput;

// What a player typed into a field, in the form sent to the server.
class TextFieldContent {
  public:
    // UTF-8, so names with accents reach the server intact instead of being
    // narrowed through the C locale.
    static std::string utf8(const TextInput& field);
};
