// The opener of the program's own links (the About box's): http and https
// links go to the host's opener when the program's launch policy allows
// shell opens, anything else is refused.
#pragma once

#include "ze_shell_opener.h"
#include "ze_win32launchpolicy.h"

class Ze_WebLinkOpener : public Ze_ShellOpener {
public:
    // shell must outlive the opener.
    explicit Ze_WebLinkOpener(const Ze_Win32Shell& shell) : m_shell(shell) {}
    void Open(const Ze_WString& target) override { (void)Ze_OpenWebLink(m_shell, target); }

private:
    const Ze_Win32Shell& m_shell;
};
