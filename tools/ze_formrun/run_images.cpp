// Fetching the run's image packages one after another.
#include "run_images.h"

#include <utility>

#include "run_container.h"
#include "ze_commparam.h"

namespace ze_formrun {
namespace {
// Drives the package walk one request at a time. Start asks for the first package, each reply
// arrives in SetStream and goes back to the walk, and both pass the resulting step to Settle,
// which either waits or finishes. After Stop the application pointer is null, so a late reply is
// ignored.
constexpr char16_t kReportSource[] = u"ze_formrun";
}  // namespace

void RunImages::Start(Ze_PlatformGlobal& application, RunContainer& container, std::function<void()> done) {
    // All members are set before the first request, since Settle may run done within this call.
    m_application = &application;
    m_container = &container;
    m_done = std::move(done);
    Initialize(&container);
    Ze_Result failure;
    Settle(m_walk.RequestNext(application, *this, failure), failure);
}

void RunImages::Stop() {
    m_walk.Forget();
    m_application = nullptr;
    m_container = nullptr;
    m_done = nullptr;
    ClearComBase();
}

void RunImages::SetStream(Ze_CommParam* request) {
    if (request == nullptr || m_application == nullptr)
        return;
    Ze_Result failure;
    Settle(m_walk.Take(*m_application, *this, *request, failure), failure);
}

void RunImages::Settle(Ze_ImagePackageWalk::Step step, Ze_Result& failure) {
    if (step == Ze_ImagePackageWalk::Step::Requested)
        return;
    if (step == Ze_ImagePackageWalk::Step::Failed && m_container != nullptr)
        m_container->FireOnError(kReportSource, failure);
    // Emptying the member first makes done run once and lets it call Start or Stop without
    // destroying the function being executed.
    std::function<void()> done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done();
}

}  // namespace ze_formrun
