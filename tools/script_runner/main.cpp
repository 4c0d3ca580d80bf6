// ze_script_runner FILE: parses a UTF-8 script file, prints its syntax
// errors, runs its global declarations and then its function main (when it
// has one), printing what trace prints. Exit status: 0 after a run, 1 when
// the top level of the script did not parse, 2 when the file is unreadable.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "script_engine.h"
#include "script_host.h"

namespace {

constexpr int kUtf8CodePage = 65001;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ze_script_runner FILE\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "ze_script_runner: cannot read %s\n", argv[1]);
        return 2;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const Ze_WString text(bytes.c_str(), int(bytes.size()), kUtf8CodePage);

    ze_script_host::TraceContext context(stdout);
    Ze_Script script(&context);
    Ze_WStrList errors;
    const int code = script.Parse(text, nullptr, &errors).GetLastCode();
    for (int i = 0; i < errors.Count(); ++i)
        context.WriteLine(errors[i]);
    if (code != 0)
        return 1;
    script.ExecGlobal();
    Ze_Variant ret;
    if (script.GetFunc(Ze_WString(u"main")) != nullptr)
        script.ExecFunc(Ze_WString(u"main"), nullptr, ret);
    return 0;
}
