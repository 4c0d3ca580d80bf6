// The "Free" template: all database work is the script's function "Run".
#include "template_handlers.h"
#include "ze_qrex_templates.h"
#include "ze_qrexservice.h"
#include "ze_qrexworker.h"

namespace ze_qrex_templates {

Ze_Result RunFree(Ze_QrexService& service) {
    const Handler run(service.Script(), u"Run", u"OnRun");
    if (run.Call() < 0)
        return run.Ended();
    service.Worker()->OutDSList().RemoveDupList();
    return Ze_Result();
}

}  // namespace ze_qrex_templates
