/*
 * Copies a field's text out as UTF-8 bytes into a std::string.
 */
#include "menus/TextFieldContent.h"

#include "ui/TextInput.h"

std::string TextFieldContent::utf8(const TextInput& field) {
    const auto bytes = field.text.getString().toUtf8();
    return std::string(bytes.begin(), bytes.end());
}
