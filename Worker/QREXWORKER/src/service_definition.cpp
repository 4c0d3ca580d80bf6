// Reading a service definition: the Class2 element's template, datasets,
// member variables and script, and the scripts it includes (each fetched
// once, whatever the cycles between them).
#include "ze_codepage.h"
#include "ze_qrexservice.h"
#include "ze_qrexworker.h"
#include "ze_scriptutil.h"
#include "ze_serviceid.h"
#include "ze_xmldom.h"

namespace {

// Turns a service definition in XML into the state a job runs on. LoadServiceDefinition parses the
// buffer and finds the top-level Class2 element, and LoadDocument passes its children, in document
// order, to LoadDataset, LoadMemberVars or LoadScript. Datasets and ordinary variables go to the
// worker, which keeps what it already holds, while Sql variables go to the service's own
// m_members. Script loading shares the list m_includes: LoadExternalScript adds names to it and
// LoadScript works through it until it stops growing.
bool TagIs(const Ze_DOMElement& element, const char16_t* tag) {
    return (element.type == ZE_DOM_ELEMENT || element.type == ZE_DOM_EMPTY_ELEMENT) &&
           element.tag.CompareNoCase(tag) == 0;
}

const Ze_WString& Attribute(const Ze_DOMElement& element, const char16_t* name) {
    return element.attrs.Str(name);
}

// The first text or CDATA child; empty when there is none.
Ze_WString FirstText(const Ze_DOMElement& element) {
    // Looks at direct children only, and the earliest match wins even if it is blank: whitespace
    // ahead of a CDATA block is what gets returned.
    for (int i = 0; i < element.children.Count(); ++i) {
        const Ze_DOMElement* child = element.children.GetItem(i);
        if (child != nullptr && (child->type == ZE_DOM_TEXT || child->type == ZE_DOM_CDATA))
            return child->text;
    }
    return Ze_WString();
}

bool IsOutput(const Ze_DOMElement& element) {
    return Attribute(element, u"IO").CompareNoCase(u"OUTPUT") == 0;
}

// Unknown and empty type names fall to 1. TypedValue converts only for codes 2 and 4, so CHAR
// (12), URL (10) and the rest stay text. "INTEGER" with the text "5" gives the integer 5, while
// "CHAR" with the same text gives the string "5".
short ColumnType(const Ze_WString& type) {
    if (type.CompareNoCase(u"INT") == 0 || type.CompareNoCase(u"INTEGER") == 0)
        return 2;
    if (type.CompareNoCase(u"DECIMAL") == 0)
        return 4;
    if (type.CompareNoCase(u"CHAR") == 0)
        return 12;
    if (type.CompareNoCase(u"URL") == 0)
        return 10;
    return 1;
}

// The value of a text under its type keyword.
Ze_Variant TypedValue(const Ze_WString& type, const Ze_WString& text) {
    switch (ColumnType(type)) {
    case 2: return Ze_Variant(text.ToInteger());
    case 4: return Ze_Variant(text.ToDouble());
    default: return Ze_Variant(text);
    }
}

// Searches the top level of the document only. The returned pointer belongs to the document, so it
// must not be used after the document is destroyed.
const Ze_DOMElement* FindClass2(const Ze_XmlDOM& document) {
    for (int i = 0; i < document.Count(); ++i) {
        const Ze_DOMElement* node = document.GetItem(i);
        if (node != nullptr && TagIs(*node, u"Class2"))
            return node;
    }
    return nullptr;
}

}  // namespace

Ze_Result Ze_QrexService::LoadServiceDefinition(const Ze_WString& group, const Ze_WString& name,
                                                const Ze_Buffer& document) {
    // Set before anything is checked, so both hold the requested id even when loading fails. The
    // group must be in place before LoadDocument runs, because includes without a group of their
    // own are looked up in it.
    m_svcGroup = group;
    m_svcId = name;
    const long length = document.GetLength();
    if (length <= 0 || length > 0x7fffffff)
        return Ze_Result(-1);
    Ze_XmlDOM dom(1, 1, 0);
    if (dom.Load(reinterpret_cast<const char*>(document.GetPtr(0)), static_cast<int>(length), 0) != 1)
        return Ze_Result(-1);
    const Ze_DOMElement* class2 = FindClass2(dom);
    if (class2 == nullptr)
        return Ze_Result(-1);
    // Must finish while dom is alive, since class2 points into it.
    return LoadDocument(*class2);
}

Ze_Result Ze_QrexService::LoadDocument(const Ze_DOMElement& class2) {
    // A missing attribute leaves m_template as it was, whereas one that is present but empty
    // overwrites it.
    if (class2.attrs.FindId(u"template") >= 0)
        m_template = Attribute(class2, u"template");
    for (int i = 0; i < class2.children.Count(); ++i) {
        const Ze_DOMElement* child = class2.children.GetItem(i);
        if (child == nullptr)
            continue;
        // Children take effect in document order. LoadScript also runs the script's global code,
        // so that code sees only the datasets and variables that stand before its Source element.
        if (TagIs(*child, u"Dataset")) {
            LoadDataset(*child);
        } else if (TagIs(*child, u"Member_Var")) {
            LoadMemberVars(*child);
        } else if (TagIs(*child, u"Source")) {
            const Ze_WString text = FirstText(*child);
            // LoadScript clears the script first, so an empty Source must not reach it or it would
            // wipe a script loaded earlier. With two non-empty Source elements the later one
            // replaces the earlier.
            if (!text.IsEmpty())
                LoadScript(text);
        }
    }
    return Ze_Result();
}

void Ze_QrexService::LoadDataset(const Ze_DOMElement& element) {
    Ze_QrexWorker* worker = Worker();
    const Ze_WString& id = Attribute(element, u"id");
    Ze_Dataset dataset(ZeGetLocaleCP(), 1);
    dataset.SetId(id);
    for (int i = 0; i < element.children.Count(); ++i) {
        const Ze_DOMElement* child = element.children.GetItem(i);
        if (child == nullptr)
            continue;
        if (TagIs(*child, u"colInfo")) {
            dataset.AddColumn(Attribute(*child, u"id"), ColumnType(Attribute(*child, u"type")),
                              static_cast<short>(Attribute(*child, u"size").ToInteger()), 1);
        } else if (TagIs(*child, u"column")) {
            dataset.AddConstColumn(Attribute(*child, u"id"), TypedValue(Attribute(*child, u"type"), FirstText(*child)));
        }
    }
    if (worker == nullptr)
        return;
    // A dataset already held under this id is kept and the definition's columns are dropped, so
    // data that came with the job is not replaced by an empty layout.
    if (worker->GetDataset(id) == nullptr)
        worker->AddDataset(id, &dataset);
    // Applies to a kept dataset as well. The name is added without looking for an earlier entry,
    // which is why templates call RemoveDupList on this list.
    if (IsOutput(element))
        worker->OutDSList().Add(id);
}

void Ze_QrexService::LoadMemberVars(const Ze_DOMElement& element) {
    Ze_QrexWorker* worker = Worker();
    for (int i = 0; i < element.children.Count(); ++i) {
        const Ze_DOMElement* child = element.children.GetItem(i);
        if (child == nullptr || (child->type != ZE_DOM_ELEMENT && child->type != ZE_DOM_EMPTY_ELEMENT))
            continue;
        const Ze_WString& name = Attribute(*child, u"id");
        const Ze_WString& type = Attribute(*child, u"type");
        const Ze_Variant value = TypedValue(type, FirstText(*child));
        // The two kinds treat an existing name in opposite ways: an Sql variable overwrites it, so
        // the last definition counts, while another variable is set only when the worker has none
        // by that name. "Sql" is no keyword of ColumnType, so the statement is stored as text.
        if (type.CompareNoCase(u"Sql") == 0) {
            const int at = m_members.FindId(name);
            if (at >= 0)
                m_members.SetVariant(at, value);
            else
                m_members.AddVariable(name, value);
        } else if (worker != nullptr && worker->GetVar(name) == nullptr) {
            // Values the caller sent with the job win over the defaults.
            worker->SetVar(name, value);
        }
        // Independent of where the value came from: a variable whose default was passed over is
        // still returned to the caller.
        if (IsOutput(*child) && worker != nullptr)
            worker->OutVarList().Add(name);
    }
}

// Adds the text to m_script without clearing it, which lets the main script and its includes share
// one script. Syntax errors are traced, not returned, so loading goes on after them.
void Ze_QrexService::ParseInto(const Ze_WString& text) {
    Ze_WStrList errors;
    (void)m_script.Parse(text, this, &errors);
    if (errors.Count() > 0 && Worker() != nullptr)
        Worker()->Trace(Ze_ScriptUtil::GetSyntexError(errors));
}

// Parses the main text, then the includes, and runs the global code once at the end, when the
// included functions are present. m_includes is not cleared, so a second Source fetches the
// earlier names again into the emptied script. Example: the main text includes A and B, giving 2
// names; A includes B and C, giving 3; C includes A, which adds nothing, so the loop ends at taken
// = 3.
void Ze_QrexService::LoadScript(const Ze_WString& text) {
    m_script.Clear();
    ParseInto(text);
    // Each pass takes the names the previous one added; the list holds each
    // name once, so a cycle ends when no new name appears.
    for (int taken = 0; Worker() != nullptr && taken < m_includes.Count(); ++taken) {
        const Ze_ServiceId include = ZeSplitIncludeName(m_includes.GetItemNN(taken), m_svcGroup);
        // Both parts come from script text, so absolute paths, drive letters and ".." segments are
        // refused before the worker is asked. A refused name is skipped and the others still load.
        if (!ZeIsSafeServicePath(include.group) || !ZeIsSafeServicePath(include.name))
            continue;
        Ze_Buffer body;
        if (Worker()->RequestScript(include.group, include.name, body) != 0 || body.GetLength() <= 0)
            continue;
        const char* bytes = reinterpret_cast<const char*>(body.GetPtr(0));
        // Stops at the first NUL or at the end of the buffer, so the body needs no terminator. A
        // 4-byte body of "ab" and two NULs gives length 2.
        int length = 0;
        while (length < body.GetLength() && bytes[length] != '\0')
            ++length;
        ParseInto(Ze_WString(bytes, length, 0));
    }
    (void)m_script.ExecGlobal();
}

// Only records the names; fetching is left to the loop in LoadScript, so includes nest without
// recursion. A script other than m_script is refused, because its includes would end up in the
// wrong script.
Ze_Result Ze_QrexService::LoadExternalScript(Ze_Script* script, Ze_WStrList& names) {
    if (script != &m_script)
        return Ze_Result(-1);
    for (int i = 0; i < names.Count(); ++i) {
        const Ze_WString& name = names.GetItemNN(i);
        if (name.IsEmpty())
            continue;
        bool known = false;
        // Compares without regard to case, so "Common" and "common" are one entry.
        for (int k = 0; k < m_includes.Count() && !known; ++k)
            known = m_includes.GetItemNN(k).CompareNoCase(name) == 0;
        if (!known)
            m_includes.Add(name);
    }
    return Ze_Result();
}
