// What the secured adapter's tests share: a context that runs the wait
// protocol at once and counts it, an adapter made as the manager makes one,
// and the texts of buffers and results.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "context_test_support.h"
#include "xecure_adp.h"
#include "xecure_adp_object.h"
#include "ze_result.h"

inline std::string Bytes(const Ze_Buffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.GetPtr(0)), static_cast<std::size_t>(buffer.GetLength()));
}

inline std::string Utf8Of(const Ze_WString& text) {
    const Ze_AString bytes(text, -1, 65001);
    const char* p = bytes;
    return p != nullptr ? std::string(p) : std::string();
}

// The texts of the result's last message, as UTF-8.
inline std::vector<std::string> LastArguments(const Ze_Result& result) {
    std::vector<std::string> texts;
    if (result.Count() == 0)
        return texts;
    const auto& args = result[result.Count() - 1].args;
    for (int i = 0; i < args.Count(); ++i)
        texts.push_back(Utf8Of(*args.GetItem(i)));
    return texts;
}

// Runs the wait protocol on the calling thread, as the main window would,
// and records the wait counts it saw.
class WaitContext : public StubContext {
public:
    int CallMainWndCallBack(Ze_ProtocolObject* object, void* argument) override {
        ++callBacks;
        (void)object->CallBackFromMainWnd(argument);
        counts.push_back(adapter != nullptr ? adapter->WaitCount() : -1);
        return 0;
    }
    int IsPopupWindow() override { return popup; }
    Ze_Result Connect(Ze_Thread*) override {
        ++connects;
        return Ze_Result(answer);
    }

    Ze_XecureAdp* adapter = nullptr;
    int callBacks = 0;
    std::vector<int> counts;
    int popup = 0;
    int connects = 0;
    int answer = 0;
};

class XecureFixture : public ::testing::Test {
protected:
    void MakeAdapter(bool withControl = true) {
        adapter = std::make_unique<Ze_XecureAdp>();
        adapter->SetContainer(&context);
        context.adapter = adapter.get();
        (void)adapter->CreateComponent(u"xecurehttp", nullptr, nullptr, -1, 0);
        if (withControl)
            (void)adapter->OnInitialize(1, 5, u"Aldervane 1.0;test;240x320");
        (void)adapter->SetAttribute(nullptr, nullptr);
    }
    void Set(const char16_t* name, const std::string& value) {
        (void)adapter->SetProperty(nullptr, name, nullptr, Ze_Variant(Ze_WString(value.c_str(), -1, 65001)));
    }
    Ze_Variant Get(const char16_t* name) {
        Ze_Variant value;
        EXPECT_EQ(adapter->GetProperty(nullptr, name, nullptr, value).GetLastCode(), 0) << Utf8Of(name);
        return value;
    }
    std::unique_ptr<Ze_ProtocolObject> MakeObject() {
        return std::unique_ptr<Ze_ProtocolObject>(adapter->CreateAdaptorObject());
    }

    WaitContext context;
    std::unique_ptr<Ze_XecureAdp> adapter;
};
