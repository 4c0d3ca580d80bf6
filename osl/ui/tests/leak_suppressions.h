// fontconfig keeps its configuration for the life of the process; the leak
// checker is told not to report it.
#pragma once

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
