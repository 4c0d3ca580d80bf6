// The six service templates and the built-in services: fixed procedures
// that drive the adaptor with the definition's statements and call the
// service script's handlers by fixed names.
#pragma once

#include "ze_result.h"

class Ze_QrexService;

namespace ze_qrex_templates {

Ze_Result RunSimpleSelect(Ze_QrexService& service);
Ze_Result RunSelect(Ze_QrexService& service);
Ze_Result RunSimpleTransaction(Ze_QrexService& service);
Ze_Result RunTransaction(Ze_QrexService& service);
Ze_Result RunNoUpdateTr(Ze_QrexService& service);
Ze_Result RunFree(Ze_QrexService& service);
Ze_Result RunSystemService(Ze_QrexService& service);

}  // namespace ze_qrex_templates
