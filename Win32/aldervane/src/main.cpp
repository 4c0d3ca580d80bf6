// Aldervane: the program people start. The display is installed from the
// ZE_ settings, the arguments are read, the application object runs its
// start-up, the message loop and its exit, and the program ends with the
// exit status (ze_exit_status.h).
#include <cstdio>

#include "aldervane_app.h"
#include "osl/display/display.h"
#include "osl/kernel/utf8.h"
#include "osl/ui/msgbox.h"
#include "ze_exit_status.h"
#include "ze_program_arguments.h"
#include "ze_start_checks.h"

int main(int argc, char** argv) {
    osl::display::Install();
    Ze_ProgramArguments arguments = ReadProgramArguments(argc, argv);
    if (arguments.refused > 0) {
        const std::u16string text = RefusedArgumentText(arguments.refused);
        std::fprintf(stderr, "Aldervane: %s\n", osl::Utf16ToUtf8(text.c_str()).c_str());
        (void)osl::MessageBoxW(nullptr, text.c_str(), kProgramCaption, osl::MB_OK);
        return kExitBadCommandLine;
    }
    CAldervaneApp app;
    app.SetCommandLine(std::move(arguments.tokens));
    return osl::WinAppMain(app);
}
