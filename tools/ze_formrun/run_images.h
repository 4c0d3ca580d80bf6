// The image packages that the run's application definition names, fetched
// before the first form as the program fetches them: through the platform's
// package walk, with the form's container as the context every reply goes
// through. A package that fails is reported through the container and the
// form opens without it.
#pragma once

#include <functional>

#include "ze_commbase.h"
#include "ze_imagepackagewalk.h"

class Ze_PlatformGlobal;

namespace ze_formrun {

class RunContainer;

class RunImages : public Ze_CommBase {
public:
    RunImages() = default;
    RunImages(const RunImages&) = delete;
    RunImages& operator=(const RunImages&) = delete;
    ~RunImages() { ClearComBase(); }

    // Fetches the application's packages through container; done runs once
    // when none is left to fetch, at once when nothing needs fetching.
    void Start(Ze_PlatformGlobal& application, RunContainer& container, std::function<void()> done);
    // The container is going: nothing more is fetched or reported.
    void Stop();

    void SetStream(Ze_CommParam* request) override;
    void SetDSList(Ze_CommParam*) override {}
    void SetNextData(Ze_CommParam*) override {}

private:
    // Reports a failure and runs done unless a package is on its way.
    void Settle(Ze_ImagePackageWalk::Step step, Ze_Result& failure);

    Ze_ImagePackageWalk m_walk;
    Ze_PlatformGlobal* m_application = nullptr;
    RunContainer* m_container = nullptr;
    std::function<void()> m_done;
};

}  // namespace ze_formrun
