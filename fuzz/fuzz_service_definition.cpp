// Arbitrary bytes loaded as a service definition by the script service of
// a worker without a database. Every "#include" of the definition is
// answered with the same bytes, so includes nest and cycle; a few fetches
// later the worker answers "not found". The loader must give a result
// whatever the bytes, and fetch no name that could leave its group.
#include <cstdint>
#include <cstdlib>

#include "ze_qrexservice.h"
#include "ze_qrexworker.h"
#include "ze_serviceid.h"

namespace {

constexpr int kMostFetches = 8;

class EchoWorker : public Ze_QrexWorker {
public:
    explicit EchoWorker(const Ze_Buffer& document) : m_document(document) {}

    long RequestScript(const Ze_WString& group, const Ze_WString& name, Ze_Buffer& out) override {
        if (!ZeIsSafeServicePath(group) || !ZeIsSafeServicePath(name))
            std::abort();
        if (++m_fetches > kMostFetches)
            return 5;
        out = m_document;
        return 0;
    }
    long Trace(const Ze_WString&) override { return 0; }

private:
    const Ze_Buffer& m_document;
    int m_fetches = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Ze_Buffer document(data, static_cast<long>(size));
    // The environment outlives the worker, whose clean-up reads it.
    Ze_EnvProvider environment;
    EchoWorker worker(document);
    (void)worker.InitChain(&environment, nullptr);
    Ze_QrexService service;
    (void)service.InitObject(&worker);
    (void)service.LoadServiceDefinition(Ze_WString(u"grp"), Ze_WString(u"svc"), document);
    (void)service.FreeObject();
    return 0;
}
