#include <windows.h>

#include "settings/exit_win.h"

namespace vorik {

void ExitProgram() {
    ExitProcess(0);
}

}  // namespace vorik
