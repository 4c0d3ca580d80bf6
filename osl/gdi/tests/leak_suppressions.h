// Fontconfig leaks a few bytes while it parses its configuration, once per
// process; the leak checker of sanitizer builds is told to look past them.
#pragma once

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
