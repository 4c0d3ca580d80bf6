// ze_localtx: runs one transaction through the local adapter, with service
// definitions from a folder and a database through an adaptor plug-in, and
// prints the reply (variables, then datasets). Exit status 0 when the
// transaction ran (whatever its ErrorCode), 2 when it could not.
#include <cstdio>

#include "localtx_options.h"
#include "localtx_run.h"

int main(int argc, char** argv) {
    ze_localtx::Options options;
    std::string error;
    if (!ze_localtx::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), ze_localtx::kUsage);
        return 2;
    }
    const int status = ze_localtx::RunTransaction(options, stdout, error);
    if (status != 0)
        std::fprintf(stderr, "%s\n", error.c_str());
    return status;
}
