// The built-in services ("dbm_svc_..."): catalog questions and one statement
// run without a definition; each writes the worker's dataset "output".
#include "ze_qrex_templates.h"
#include "ze_qrexservice.h"
#include "ze_qrexworker.h"

namespace ze_qrex_templates {

Ze_Result RunSystemService(Ze_QrexService& service) {
    Ze_QrexWorker& worker = *service.Worker();
    Ze_AdapterDB& db = *service.Adaptor();
    const Ze_WString& id = service.GetSvcID();
    const Ze_WString output(u"output");
    Ze_Result result;
    if (id.CompareNoCase(u"dbm_svc_get_tablelist") == 0)
        result = db.GetTableList(&worker, output);
    else if (id.CompareNoCase(u"dbm_svc_get_collist") == 0)
        result = db.GetColumnList(&worker, service.GetInputValue(u"TBLNAME"), output);
    else if (id.CompareNoCase(u"dbm_svc_get_idxlist") == 0)
        result = db.GetIndexList(&worker, service.GetInputValue(u"TBLNAME"), output);
    else if (id.CompareNoCase(u"dbm_svc_get_varinfo") == 0)
        result = db.MakeVariables(&worker, service.GetInputValue(u"SQLSTMT"), output);
    else if (id.CompareNoCase(u"dbm_svc_get_plan") == 0)
        result = db.GetPlan(&worker, service.GetInputValue(u"SQLSTMT"), output);
    else if (id.CompareNoCase(u"dbm_svc_exec_sql") == 0)
        result = db.ExecuteQuery(&worker, service.GetInputValue(u"SQLSTMT"), nullptr, u"input", 0, output, 0);
    if (int(result) != 0) {
        const Ze_Message* refusal = result.GetFirstErrorMsg();
        if (int(result) == ze_AdbNotSupported && refusal != nullptr) {
            // An operation the adaptor does not offer records no database
            // error: its own code reaches the reply rather than success.
            worker.SetResultMessage(refusal);
            return result;
        }
        const Ze_WString* text = db.GetErrorMsg();
        worker.SetResultCode(db.GetErrorCode(), text != nullptr ? static_cast<const char16_t*>(*text) : nullptr);
        return result;
    }
    worker.OutDSList().Add(output);
    return result;
}

}  // namespace ze_qrex_templates
