// Opening a link target the way the shell opens a file ("open" verb, shown
// normally). The hot-text windows go through this interface so the program
// can hand targets to the host while tests record them.
#pragma once

#include "ze_string.h"

class Ze_ShellOpener {
public:
    virtual ~Ze_ShellOpener() = default;
    // Failures are not reported.
    virtual void Open(const Ze_WString& target) = 0;
};
