// Test support of the database adaptors: a temporary SQLite database made
// with the sqlite3 program, a worker that loads an adaptor plug-in by module
// name and connects with one connection string that both adaptors read
// ("DRIVER=<SQLite ODBC library>;Database=<file>", naming the driver library
// so no system-wide data source is read), and a fixture of a connected
// worker over a fresh database. The device root is the host root here, so
// the data layer finds the file by the same path.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ze_adapterdb.h"
#include "ze_envprovider.h"
#include "ze_provider.h"

namespace adaptor_test {

inline constexpr const char16_t* kOdbcModule = u"ZeOdbcAdapt400";

inline std::u16string Str(const Ze_WString& s) {
    const char16_t* p = s;
    return p ? std::u16string(p, static_cast<std::size_t>(s.GetLength())) : std::u16string();
}

// ASCII of a text for failure messages; other units show as '?'.
inline std::string Narrow(const std::u16string& text) {
    std::string out;
    for (const char16_t c : text)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

inline std::u16string Utf16(const std::string& utf8) {
    return Str(Ze_WString(utf8.c_str(), -1, 65001));
}

inline std::vector<int> Codes(const Ze_Result& result) {
    std::vector<int> codes;
    for (int i = 0; i < result.Count(); ++i)
        codes.push_back(result[i].code);
    return codes;
}

inline bool HaveSqliteProgram() {
    return std::strstr(ZE_SQLITE3_PROGRAM, "NOTFOUND") == nullptr;
}

inline bool HaveOdbc() {
    return std::strstr(ZE_SQLITE_ODBC_DRIVER, "NOTFOUND") == nullptr &&
           std::filesystem::exists(std::filesystem::path(ZE_PLUGIN_DIR) / "ZeOdbcAdapt400U.so");
}

inline bool HaveSqlite() {
    return std::strstr(ZE_SQLITE_ODBC_DRIVER, "NOTFOUND") == nullptr &&
           std::strstr(ZE_SQLITE3_PROGRAM, "NOTFOUND") == nullptr;
}

// A folder and an SQLite database file in it, removed at the end.
class TempDatabase {
public:
    explicit TempDatabase(const std::string& schema) {
        ::setenv("ZE_DEVICE_ROOT", "/", 1);
        std::string pattern = (std::filesystem::temp_directory_path() / "ze_adaptor_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_dir = pattern;
        m_file = (m_dir / "test.db").string();
        Run(schema);
    }
    ~TempDatabase() {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    TempDatabase(const TempDatabase&) = delete;
    TempDatabase& operator=(const TempDatabase&) = delete;

    const std::string& File() const { return m_file; }

    // Runs statements through the sqlite3 program; its output, rows one a
    // line, columns separated by "|".
    std::string Run(const std::string& sql) const {
        const std::filesystem::path script = m_dir / "script.sql";
        {
            std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(script.c_str(), "w"), &std::fclose);
            std::fputs(sql.c_str(), out.get());
        }
        std::string command(ZE_SQLITE3_PROGRAM);
        for (const std::string& piece :
             {std::string(" '"), m_file, std::string("' < '"), script.string(), std::string("' 2>&1")})
            command.append(piece);
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
        std::string text;
        std::array<char, 512> chunk{};
        while (pipe && std::fgets(chunk.data(), static_cast<int>(chunk.size()), pipe.get()))
            text += chunk.data();
        return text;
    }

    std::u16string ConnectionString() const {
        std::string text("DRIVER=");
        text.append(ZE_SQLITE_ODBC_DRIVER);
        text.append(";Database=");
        text.append(m_file);
        return Utf16(text);
    }

private:
    std::filesystem::path m_dir;
    std::string m_file;
};

// A worker holding an adaptor plug-in as a frame service.
class Worker {
public:
    Worker(const char16_t* module, const std::u16string& connectionString, const char16_t* bindMethod = nullptr) {
        if (!connectionString.empty())
            provider.SetEnvStr(u"ConnectionString", connectionString.c_str());
        if (bindMethod)
            provider.SetEnvStr(u"BindMethod", bindMethod);
        Ze_SvcWrapper* wrapper = nullptr;
        const Ze_Result made = provider.CreateFrameService(Ze_WString(ZE_PLUGIN_DIR, -1, 65001), module, nullptr,
                                                           u"AdaptDb", 10000, u"db", wrapper, 0);
        if (int(made) < 0 || wrapper == nullptr)
            throw std::runtime_error("the adaptor plug-in did not load");
        adaptor = static_cast<Ze_AdapterDB*>(wrapper->GetService());
        (void)adaptor->Initialize();
    }

    Ze_Result Sql(const char16_t* text, const char16_t* input = nullptr, int row = -1) {
        return adaptor->ExecuteSQL(&provider, text, nullptr, Ze_WString(input), row, 0);
    }
    Ze_Result Query(const char16_t* text, const char16_t* output) {
        return adaptor->ExecuteQuery(&provider, text, nullptr, Ze_WString(), -1, output, 0);
    }

    Ze_EnvProvider env;
    Ze_Provider provider{&env};
    Ze_AdapterDB* adaptor = nullptr;
};

// A connected worker over a fresh database.
class ConnectedTest : public testing::Test {
protected:
    virtual std::string Schema() const = 0;
    virtual const char16_t* BindMethod() const { return nullptr; }
    virtual const char16_t* Module() const { return kOdbcModule; }

    void SetUp() override {
        if (!HaveSqlite())
            GTEST_SKIP() << "the SQLite ODBC driver or the sqlite3 program is missing";
        db = std::make_unique<TempDatabase>(Schema());
        worker = std::make_unique<Worker>(Module(), db->ConnectionString(), BindMethod());
        adaptor = worker->adaptor;
        const Ze_Result connected = adaptor->Connect(Ze_WString(), Ze_WString());
        ASSERT_EQ(int(connected), 0) << Narrow(Str(connected.GetMessageStr()));
    }

    Ze_Result Sql(const char16_t* text, const char16_t* input = nullptr, int row = -1) {
        return worker->Sql(text, input, row);
    }
    Ze_Result Query(const char16_t* text, const char16_t* output) { return worker->Query(text, output); }

    const Ze_Dataset* Dataset(const char16_t* name) const { return worker->provider.GetDataset(name); }

    std::unique_ptr<TempDatabase> db;
    std::unique_ptr<Worker> worker;
    Ze_AdapterDB* adaptor = nullptr;
};

}  // namespace adaptor_test
