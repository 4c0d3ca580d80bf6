// Reading the document a server sends instead of a reply when it cannot
// serve a request: a whole-message XML stream whose parameters carry
// ErrorCode and ErrorMsg.
#include "ze_cachemng.h"
#include "ze_datasetlist.h"
#include "ze_stream.h"
#include "ze_variable.h"

namespace {

constexpr int kNoServerError = static_cast<int>(0x83b03017);

}  // namespace

int Ze_CacheMng::GetWebListnerError(const Ze_Buffer& reply, int& code, Ze_WString& message) {
    Ze_VariableList variables;
    Ze_DatasetList datasets;
    unsigned codePage = 0;
    ZeXmlStreamLoad(variables, datasets, reply, codePage);
    const Ze_Variable* errorCode = variables.GetItem(u"ErrorCode");
    const Ze_Variable* errorMsg = variables.GetItem(u"ErrorMsg");
    if (errorCode != nullptr && errorMsg != nullptr) {
        code = errorCode->Var().ToInteger();
        message = errorMsg->Var().ToString();
        return 1;
    }
    code = kNoServerError;
    message.Set(static_cast<const char*>(reply), static_cast<int>(reply.GetLength()), 0);
    return 0;
}
