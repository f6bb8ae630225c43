// Resource ids shared by the resource scripts and the code.
#pragma once

// The program's icon: the first icon group, which the shell shows for the file.
#define IDI_VORIK 1
