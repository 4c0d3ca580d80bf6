// Ze_LiteDBWorker: the database worker the local adapter embeds. It fetches
// service definitions through the adapter's application (the platform's
// script fetch and cache) and hands its trace lines to the adapter;
// everything else is the database worker's.
#pragma once

#include "ze_qrexworker.h"

class Ze_LiteDBAdp;

class Ze_LiteDBWorker : public Ze_QrexWorker {
public:
    Ze_LiteDBWorker() = default;
    ~Ze_LiteDBWorker() override;

    using Ze_QrexWorker::InitChain;
    // Only stores the environment and the parent.
    Ze_Result InitChain(Ze_EnvProvider* env, Ze_Provider* parent) override;
    // "group::name" (or the name alone) fetched through the adapter's
    // application and written to its cache; 0 or the fetch's code.
    long RequestScript(const Ze_WString& group, const Ze_WString& name, Ze_Buffer& body) override;
    // To the adapter's Trace while tracing is on.
    long Trace(const Ze_WString& text) override;

    void SetAdaptor(Ze_LiteDBAdp* adapter) noexcept { m_adapter = adapter; }

private:
    Ze_LiteDBAdp* m_adapter = nullptr;
};
