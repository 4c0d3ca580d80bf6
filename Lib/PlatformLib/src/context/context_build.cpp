// Form building: receiving the bytes of a form reply, reading the form
// document (scripts first, then cache level, variables, menu and the form
// element in document order), and making the form component, the form
// variables and the components with their start.
#include <memory>

#include "context_nodes.h"
#include "ze_adapter_codes.h"
#include "ze_cachemng.h"
#include "ze_context.h"
#include "ze_context_codes.h"
#include "ze_form.h"
#include "ze_platformglobal.h"
#include "ze_scriptutil.h"

Ze_Result Ze_Context::SetFormStream(const Ze_WString& formUrl, const Ze_WString& path, const char* data, long length,
                                    Ze_WString* cacheTypeOut) {
    Ze_Result result;
    m_loadedAll = 0;
    m_formMade = 0;
    m_formURL = formUrl;
    // The reply's bytes are kept only for a server's error report, so a
    // large form does not exist twice while it is read.
    m_replyBody.Empty();
    if (RefusesNesting(formUrl, result)) {
        // Neither its script nor its form is read.
    } else if (data == nullptr || length <= 0) {
        result.AddMsg(ze_ErrFormEmpty, formUrl);
        result.AddMsg(length == -2 ? ze_ErrFormStreamLength : ze_ErrFormUnreadable, formUrl);
    } else if (length > INT32_MAX || m_document.Load(data, static_cast<int>(length), 0) != 1) {
        result.AddMsg(ze_ErrFormEmpty, formUrl);
        result.AddMsg(ze_ErrFormUnreadable, formUrl);
        // Where the markup went wrong, beside the messages above.
        if (!m_document.GetSyntaxError().IsEmpty())
            result.AddMsg(ze_ErrWithCause, u"XML syntax error at " + m_document.GetSyntaxError(), formUrl);
    } else if (ZeIsServerErrorDocument(m_document)) {
        m_replyBody.Set(reinterpret_cast<const unsigned char*>(data), length);
        ReportServerError(formUrl, result);
        return result;
    } else {
        Ze_WString cacheType;
        result = MakeInfo(cacheType, path, m_hostedChild);
        if (result.GetLastCode() < 0)
            result.AddMsg(ze_ErrFormUnreadable, formUrl);
        if (cacheTypeOut != nullptr)
            *cacheTypeOut = cacheType;
    }
    // A built form whose script did not parse hears of it once it runs,
    // whether it started at once or waits for downloads or its host.
    if (result.GetLastCode() < 0 && m_formMade == 1)
        FireOnErrorWhenRunning(nullptr, result);
    else if (result.GetLastCode() < 0)
        FireOnError(nullptr, result);
    else if (result.Count() > 0)
        AddMsg(result);
    return result;
}

void Ze_Context::ReportServerError(const Ze_WString& formUrl, Ze_Result& result) {
    int code = 0;
    Ze_WString text;
    (void)Ze_CacheMng::GetWebListnerError(m_replyBody, code, text);
    text += u"[";
    text += formUrl;
    text += u"]";
    const Ze_WString codeText = Ze_WString::FromInteger(code);
    tag_ZE_ERRORMSG report;
    report.source = u"Aldervane";
    report.code = code;
    report.message = text;
    FireOnError(&report);
    result.AddMsg(ze_ErrServerReport, codeText, text);
}

Ze_Result Ze_Context::MakeInfo(Ze_WString& cacheType, const Ze_WString& url, int hostedChild) {
    m_formMade = 0;
    if (m_document.Count() == 0)
        return {};
    const Ze_DOMElement* window = ZeFindElement(m_document, u"Window");
    Ze_Result result;
    if (window == nullptr) {
        result.AddMsg(ze_ErrNoWindowElement, url);
        return result;
    }
    // A copy that stays alive while the document may be rewritten, and
    // afterwards as long as the menu's records that point into it.
    m_menuSources.push_back(std::make_unique<const Ze_DOMElement>(*window));
    const Ze_DOMElement& windowElement = *m_menuSources.back();
    const Ze_DOMElemList& children = windowElement.children;
    bool scriptFailed = false;
    for (int i = 0; i < children.Count(); ++i) {
        const Ze_DOMElement* child = children.GetItem(i);
        if (!ZeIsElement(child, u"Script"))
            continue;
        Ze_Result script = SetScript(child->children);
        if (script.GetLastCode() < 0) {
            result = script;
            result.AddMsg(ze_ErrScriptElement, url);
            scriptFailed = true;
        }
    }
    int cacheSeen = 0;
    for (int i = 0; i < children.Count(); ++i) {
        const Ze_DOMElement* child = children.GetItem(i);
        if (ZeIsElement(child, u"Cache")) {
            if (cacheSeen++ == 0)
                cacheType = child->attrs.Str(u"Type");
        } else if (ZeIsElement(child, u"Variables") && child->IsHaveChild()) {
            (void)MakeVariable(child->children);
            (void)m_formScript.AddVariable(m_formVariables, 0);
        } else if (ZeIsElement(child, u"Menu") && child->IsHaveChild() && hostedChild == 0) {
            int counter = 0;
            if (m_menu.AppendMenuW(nullptr, &child->children, counter) != 1) {
                result.AddMsg(ze_ErrMenuElement, url);
                return result;
            }
        } else if (ZeIsElement(child, u"Form")) {
            MakeFormComponent(*child);
            Ze_Result form = MakeForm(child->children);
            // A script that did not parse stays the answer of a form that
            // starts with the functions read before the error: the report
            // reaches the running form.
            const int code = scriptFailed && form.GetLastCode() >= 0 ? result.GetLastCode() : form.GetLastCode();
            result = form;  // appends the form's messages and takes its code
            result = code;  // then the code decided above
            if (form.GetLastCode() < 0) {
                result.AddMsg(ze_ErrFormBuild, url);
                return result;
            }
        }
    }
    return result;
}

void Ze_Context::MakeFormComponent(const Ze_DOMElement& formElement) {
    if (m_hostedChild != 0 && m_form != nullptr) {
        m_title = formElement.attrs.Str(u"title");
        Ze_NamedStrList filtered;
        SubFormInfoFilter(formElement.attrs, filtered);
        const Ze_WString id = m_form->GetID();
        (void)m_form->LoadEnv(&filtered);
        (void)m_form->SetID(id);
        m_form->SetInit(0);
    } else if (m_hostedChild == 0) {
        ReleaseOwnedForm();
        m_form = nullptr;
        m_ownedForm = std::make_unique<Ze_Form>();
        m_form = m_ownedForm.get();
        (void)m_ownedForm->InitObject(this);
        Ze_WString id = formElement.attrs.Str(u"Id");
        if (id.IsEmpty())
            id = u"form";
        (void)m_ownedForm->SuperCreateComponent(id, &formElement.attrs, nullptr, -1, 0);
        m_title = m_ownedForm->GetTitle();
    }
    (void)CalcRect(formElement.attrs);
}

Ze_Result Ze_Context::ParseScriptText(const Ze_WString& text) {
    Ze_WStrList errors;
    Ze_Result parsed = m_formScript.Parse(text, this, &errors);
    Ze_Result result;
    if (parsed.GetLastCode() < 0)
        result = parsed;
    if (parsed.GetLastCode() < 0 || errors.Count() > 0)
        result.AddMsg(ze_ErrScriptSyntax, Ze_ScriptUtil::GetSyntexError(errors));
    return result;
}

Ze_Result Ze_Context::SetScript(const Ze_DOMElemList& children) {
    Ze_Result result;
    for (int i = 0; i < children.Count(); ++i) {
        const Ze_DOMElement* child = children.GetItem(i);
        if (child == nullptr || child->type != ZE_DOM_CDATA)
            continue;
        Ze_Result parsed = ParseScriptText(child->text);
        if (parsed.Count() > 0)
            result = parsed;
    }
    return result;
}

Ze_Result Ze_Context::MakeVariable(const Ze_DOMElemList& children) {
    for (int i = 0; i < children.Count(); ++i) {
        const Ze_DOMElement* child = children.GetItem(i);
        if (!ZeIsElement(child, u"Var"))
            continue;
        const Ze_WString type = child->attrs.Str(u"Type");
        Ze_VariableList* target = nullptr;
        if (type.IsEmpty() || type.CompareNoCase(u"Local") == 0)
            target = &m_formVariables;
        else if (type.CompareNoCase(u"Share") == 0)
            target = m_application != nullptr ? m_application->GetShareVarList() : nullptr;
        else if (type.CompareNoCase(u"Global") == 0)
            target = m_application != nullptr ? m_application->GetVariableList() : nullptr;
        else if (type.CompareNoCase(u"AGlob") == 0)
            target = m_groupVariables;
        if (target != nullptr)
            target->AddStr(child->attrs.Str(u"Id"), child->attrs.Str(u"Value"));
    }
    return {};
}

Ze_Result Ze_Context::MakeForm(const Ze_DOMElemList& children) {
    Ze_Result result;
    // Contents built inline: named by their host (a download was refused
    // before its form was read).
    if (RefusesNesting(m_form != nullptr ? m_form->GetID() : m_formURL, result))
        return result;
    m_nextControlId = 10;
    m_loadedAll = 0;
    for (int i = 0; i < children.Count(); ++i) {
        const Ze_DOMElement* child = children.GetItem(i);
        if (!ZeIsElement(child, nullptr))
            continue;
        if (child->tag.CompareNoCase(u"Datasets") == 0)
            (void)AddDataset(child->children);
        else
            result = CreateComponent(child, child->attrs.Str(u"Id"));
    }
    // A form made in a div or tab page that was swapped may answer names
    // the forms around it resolved before.
    RenewNamesWithin();
    if (result.GetLastCode() < 0) {
        DeliverKeptReports();
        return result;
    }
    m_formMade = 1;
    result = InitScriptServcie();
    result = OnDownLoadCompleted();
    return result;
}
