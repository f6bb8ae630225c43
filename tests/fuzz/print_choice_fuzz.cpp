// Arbitrary bytes as the printer choice file: its first line and the one field read from it.
// A name the dialog writes must come back unchanged when it can be read back at all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "capture/print_rules.h"
#include "common/text_lines.h"

namespace {

// Bytes as Latin-1: portable, and every byte value stays one character.
std::wstring Latin1(std::string_view bytes) {
    std::wstring text;
    for (char c : bytes)
        text += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return text;
}

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // As a file on disk: the field lies within the first line and holds no line break.
    std::string_view line = vorik::FirstLineBytes(bytes);
    Check(line.size() <= bytes.size() && line.find_first_of("\r\n") == std::string_view::npos);
    std::wstring field = vorik::ChoiceField(Latin1(line));
    Check(field.size() <= line.size());
    size_t start = line.find_first_not_of(" \t");
    bool quoted = start != std::string_view::npos && line[start] == '"';
    Check(field.find(quoted ? L'"' : L',') == std::wstring::npos);

    // As a printer name: written, then read back.
    std::string name(vorik::FirstLineBytes(bytes));
    std::vector<char> file = vorik::ChoiceFileBytes(name);
    std::string_view written(file.data(), file.size());
    Check(written.size() == name.size() + 10 &&
          written.substr(name.size()) == "\r\n\r\n\r\n\r\n\r\n");
    std::wstring back = vorik::ChoiceField(Latin1(vorik::FirstLineBytes(written)));
    // Names with a comma or a quote, or leading blanks, are cut by the reading rule.
    bool plain = name.find_first_of(",\"") == std::string::npos &&
                 (name.empty() || (name[0] != ' ' && name[0] != '\t'));
    if (plain) Check(back == Latin1(name));
    return 0;
}
