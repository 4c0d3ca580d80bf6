// Members of the context's operation table that plug-ins may call and that
// a context answers plainly: the cache file of a request, a form reply in
// parts, datasets made from their parts, and the information tables a
// context does not have.
#include "ze_cachemng.h"
#include "ze_context.h"
#include "ze_datasetcomp.h"
#include "ze_platformglobal.h"

Ze_WString Ze_Context::GetCacheFilePath(Ze_CommParam* request) {
    Ze_CacheMng* cache = m_application != nullptr ? m_application->GetCacheMng() : nullptr;
    return cache != nullptr ? cache->GetCacheFilePath(request) : Ze_WString();
}

void Ze_Context::SetSubStream(Ze_CommParam* request) {
    SetStream(request);
}

int Ze_Context::AddDatasetUsePID(const Ze_DOMElemList& children, int) {
    return AddDataset(children);
}

void Ze_Context::DatasetOnLoadComplete(Ze_WString&) {}

Ze_Result Ze_Context::ActionInfo(const char16_t*, const tag_ZE_DATAINFO*&, int&) {
    return {};
}

Ze_Result Ze_Context::EventInfo(const char16_t*, const tag_ZE_EVENTINFO*&, int&) {
    return {};
}

Ze_Result Ze_Context::PropertyInfo(const char16_t*, const tag_ZE_PROPINFO*&, int&) {
    return {};
}

Ze_Result Ze_Context::ReqCache(const char16_t*, Ze_NamedStrList&) {
    return {};
}
