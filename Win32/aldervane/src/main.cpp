// Aldervane: the program people start. The display is installed from the
// ZE_ settings, the application object runs its start-up, the message loop
// and its exit, and the program ends with the exit code.
#include "aldervane_app.h"
#include "osl/display/display.h"

int main(int argc, char** argv) {
    osl::display::Install();
    CAldervaneApp app;
    std::vector<std::u16string> tokens;
    for (int i = 1; i < argc; ++i)
        tokens.emplace_back(Ze_WString(argv[i], -1, 65001).operator const char16_t*());
    app.SetCommandLine(std::move(tokens));
    return osl::WinAppMain(app);
}
