// One argument of a started program's command line.
#pragma once

#include <string>
#include <string_view>

namespace vorik {

// The argument as the process command-line parser reads it back: in double quotes, backslashes
// before a quote doubled and quotes escaped.
std::wstring QuoteArgument(std::wstring_view argument);

}  // namespace vorik
