// ze_formrun: a headless test container. It loads one form from a file,
// runs it on the message loop of the display with the ZE_ settings
// (screenshot, replayed input, message-box log, exit when idle), prints
// every trace line and error report to standard output, and closes the
// form at the end so that its close events print too ("close refused" when
// the form keeps itself open; it is freed all the same). A menu bar built
// from the form's Menu element opens the url of a chosen item as the next
// form. An application definition (--app) read before the form makes the
// adapters that serve the form's transactions.
#include <cstdio>

#include "options.h"
#include "osl/display/display.h"
#include "run_session.h"

int main(int argc, char** argv) {
    ze_formrun::Options options;
    std::string error;
    if (!ze_formrun::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    osl::display::Install();
    ze_formrun::RunSession session(options, stdout);
    if (!options.appPath.empty() && !session.LoadApplication(options.appPath, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (!session.Open(options.formPath))
        return 2;
    session.Run();
    return 0;
}
