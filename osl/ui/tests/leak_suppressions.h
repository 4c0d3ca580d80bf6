// fontconfig keeps its configuration for the life of the process; the leak
// checker is told not to report it.
// Several test files of one program include it: the definition is weak so
// that the linker keeps one.
#pragma once

extern "C" __attribute__((weak, used)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
