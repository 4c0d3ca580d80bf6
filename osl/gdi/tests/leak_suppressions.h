// Fontconfig leaks a few bytes while it parses its configuration, once per
// process; the leak checker of sanitizer builds is told to look past them.
// Several test files of one program include it: the definition is weak so
// that the linker keeps one.
#pragma once

extern "C" __attribute__((weak, used)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
