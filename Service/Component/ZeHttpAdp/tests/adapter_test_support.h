// What the HTTP adapter's tests share: a scratch directory of files, a
// transport object of an adapter with chosen settings, the text of a
// buffer, and a result's first message argument.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "http_adp.h"
#include "http_adp_object.h"
#include "ze_result.h"

inline std::string Bytes(const Ze_Buffer& buffer) {
    return std::string(static_cast<const char*>(buffer), static_cast<std::size_t>(buffer.GetLength()));
}

inline std::string Narrow(const Ze_WString& text) {
    const Ze_AString bytes(text, -1, 65001);
    const char* p = bytes;
    return p != nullptr ? std::string(p) : std::string();
}

inline Ze_WString Wide(const std::string& text) {
    return Ze_WString(text.c_str(), static_cast<int>(text.size()), 65001);
}

// The first argument of the result's last message, as UTF-8.
inline std::string LastArgument(const Ze_Result& result) {
    if (result.Count() == 0)
        return {};
    const Ze_WString* argument = result[result.Count() - 1].args.GetItem(0);
    return argument != nullptr ? Narrow(*argument) : std::string();
}

// A directory removed with its files when the test ends.
class ScratchDir {
public:
    ScratchDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = std::filesystem::temp_directory_path() / (std::string("httpadp-") + info->test_suite_name() + "-" +
                                                           info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string Path(const std::string& name = {}) const {
        return name.empty() ? m_path.string() : (m_path / name).string();
    }
    void Write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories((m_path / name).parent_path());
        std::ofstream(m_path / name, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path m_path;
};

// An adapter made as the manager makes one, ready for transport objects.
class AdapterFixture : public ::testing::Test {
protected:
    void MakeAdapter(const char16_t* protocol) {
        adapter = std::make_unique<Ze_HttpAdp>();
        (void)adapter->CreateComponent(protocol, nullptr, nullptr, -1, 0);
        (void)adapter->OnInitialize(1, 5, u"Aldervane 1.0;test;240x320");
        (void)adapter->SetAttribute(nullptr, nullptr);
    }
    void Set(const char16_t* name, const char16_t* value) {
        (void)adapter->SetProperty(nullptr, name, nullptr, Ze_Variant(Ze_WString(value)));
    }
    std::unique_ptr<Ze_ProtocolObject> MakeObject() {
        return std::unique_ptr<Ze_ProtocolObject>(adapter->CreateAdaptorObject());
    }

    std::unique_ptr<Ze_HttpAdp> adapter;
};
