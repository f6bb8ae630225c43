// The folder the running program was started from, without a trailing separator.
#pragma once

#include <string>

namespace vorik {

std::wstring ProgramFolder();

}  // namespace vorik
