// One worker holding one adaptor plug-in, running steps against it and
// printing what each answered: the result code, the codes of its messages
// (their texts too when asked) and the datasets and variables it filled.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "steps.h"
#include "ze_adapterdb.h"
#include "ze_envprovider.h"
#include "ze_provider.h"

namespace ze_adaptor {

struct SessionOptions {
    std::string pluginDir;
    std::string module;
    std::string connectionString;
    std::string bindMethod;  // empty: the adaptor's default
    bool messages = false;   // print message texts beside their codes
};

class Session {
public:
    // Loads the plug-in; Loaded() tells whether it did.
    Session(const SessionOptions& options, std::FILE* out);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool Loaded() const { return m_adaptor != nullptr; }

    // Runs one step and prints its outcome. False when the step is unknown
    // or malformed (nothing ran) or its result code is negative.
    bool Run(const Step& step);

private:
    // What an operation answered and what to show after its codes.
    struct Outcome {
        Ze_Result result;
        std::string dataset;  // printed when not empty
        bool showDoneCount = false;
    };

    bool RunOperation(const std::string& operation, std::string_view argument, Outcome& outcome);
    bool SetVariable(const std::string& operation, std::string_view argument);
    bool ReportResult(const std::string& label, const Ze_Result& result);
    void PrintDataset(const std::string& name);
    void PrintVariable(const std::string& name);

    std::FILE* m_out;
    bool m_messages;
    Ze_EnvProvider m_env;
    Ze_Provider m_provider{&m_env};
    Ze_AdapterDB* m_adaptor = nullptr;
};

}  // namespace ze_adaptor
