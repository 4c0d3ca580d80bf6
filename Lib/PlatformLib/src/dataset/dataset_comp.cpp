// Ze_DatasetComp: creation, the form element's attributes and inline rows,
// the change hooks of the dataset view, and the small operations of the
// component interface that a non-visual dataset answers trivially.
#include "dataset/dataset_comp_tables.h"
#include "ze_codepage.h"
#include "ze_component_codes.h"
#include "ze_context.h"
#include "ze_dataset_codes.h"
#include "ze_datasetcomp.h"
#include "ze_msgview.h"

using namespace ze_dataset_comp;

// Sets up a dataset component and carries the changes of its rows to the outside. The constructor
// shows the component's own m_data and makes the component its watcher; SetDataset moves that
// watch when other rows are shown. Init then applies the form element's attributes and loads its
// inline rows. Later changes arrive through the On and Can hooks, which hand them to the Fire
// methods for the bound components and the script.
Ze_DatasetComp::Ze_DatasetComp() {
    m_data.SetUpdate(1);
    SetDataset(&m_data);
    EnableEvents(1);
    (void)SetComponentStyle(ZE_COMSTYLE_NONVISUAL);
    InitComponentData(kProperties, kPropertyCount, kMethods, kMethodCount, kEvents, kEventCount);
}

// The rows shown may belong to someone else and live longer, so the watcher is taken off before
// this object goes.
Ze_DatasetComp::~Ze_DatasetComp() {
    SetDataset(nullptr);
}

void Ze_DatasetComp::Withdraw() {
    Ze_Component::Withdraw();
    Ze_ExprDataset::EndLinks();
}

// Keeps m_changeDepth in step with the rows watched. If old rows in the middle of a change were
// left without the correction, their end would never arrive, the depth would stay above 0 and
// OnColumnChanged would go on holding changes back.
void Ze_DatasetComp::SetDataset(Ze_Dataset* rows) {
    Ze_Dataset* watched = GetDataset();
    // Another watcher may have taken these rows over; its registration is left alone.
    if (watched != nullptr && watched->GetWatcher() == this) {
        // The end of a change under way is no longer told here.
        if (watched->IsChanging() && m_changeDepth > 0)
            --m_changeDepth;
        watched->SetWatcher(nullptr);
    }
    Ze_ExprDataset::SetDataset(rows);
    if (rows != nullptr) {
        rows->SetWatcher(this);
        // The end of a change under way will be told here.
        if (rows->IsChanging())
            ++m_changeDepth;
    }
}

void Ze_DatasetComp::SetDataset(const Ze_WString& id) {
    m_data.SetId(id);
    (void)SetID(id);
    (void)SetRowPosition(0);
}

int Ze_DatasetComp::Init(Ze_Context* context, const Ze_NamedStrList* attributes, const Ze_DOMElement* contents) {
    if (context == nullptr)
        return 1;
    SetArgList(attributes);
    Ze_CommBase::Initialize(context);
    (void)InitObject(context);
    SetContext(context);
    const Ze_NamedStrList& args = GetArgList();
    // Each attribute is tried as a property first, and only an unknown property is looked up as an
    // event. The handler is remembered by its place in the stored argument list: attribute 3
    // naming the event of row 5 gives SetHandlerIndex(5, 3).
    for (int i = 0; i < args.Count(); ++i) {
        const Ze_NamedStr& attribute = args[i];
        const Ze_Result set = SetProperty(context, attribute.Id(), nullptr, Ze_Variant(attribute.Str()));
        if (set.GetLastCode() == ze_ErrNoProperty) {
            const int row = FindEvent(static_cast<const char16_t*>(attribute.Id()));
            if (row >= 0)
                SetHandlerIndex(row, i);
        }
    }
    if (contents != nullptr) {
        m_data.ClearAll();
        (void)m_data.LoadDataXml(*contents, 1);
        if (GetRowCount() > 0)
            m_rowPosition = 0;
        // Inline rows count as loaded, as after FireOnLoadCompleted. The element is also kept, so
        // GetContents can give it back as text.
        m_ready = 1;
        (void)m_contents.Add(*contents, nullptr);
    }
    SetInit(0);
    return 1;
}

void Ze_DatasetComp::SetError(int code, const Ze_WString& message) {
    m_errorCode = code;
    m_errorMsg = message;
}

int Ze_DatasetComp::ColCount() const {
    return m_data.GetColCount();
}

int Ze_DatasetComp::SaveDatasetXml(Ze_Buffer& out, int pretty, int withDeclaration) const {
    return m_data.SaveDataXml(out, pretty, withDeclaration, 0, 0);
}

Ze_WString Ze_DatasetComp::GetID() const {
    return Ze_Component::GetID();
}

Ze_Result Ze_DatasetComp::CreateComponent(const char16_t*, const Ze_NamedStrList*, const Ze_DOMElement*, int, int) {
    return {};
}

Ze_Result Ze_DatasetComp::ReqCache(Ze_NamedStrList&) {
    return {};
}

Ze_Result Ze_DatasetComp::ResetProperty(const Ze_DOMElement*) {
    return {};
}

// A notification kept for later is sent now; nothing keeps one in this
// system (see FireOnLoadCompleted).
Ze_Result Ze_DatasetComp::FireReservedEvent() {
    // FireOnLoadCompleted clears m_reserved before it sends, so the flag is set afterwards only if
    // the script event was skipped again.
    if (m_reserved != 0)
        FireOnLoadCompleted(m_errorCode, m_errorMsg, ZE_LOAD_DONE);
    return {};
}

// ---- change hooks: the dataset view calls them while events are on

void Ze_DatasetComp::OnLoadCompleted(int errorCode, const Ze_WString& errorMsg, int reason) {
    FireOnLoadCompleted(errorCode, errorMsg, reason);
}

void Ze_DatasetComp::OnFail(const Ze_Result& result) {
    Ze_WString text;
    (void)Ze_MsgView().GetMsgStr(ZeGetLocaleCP(), text, &result, 0x1331, u',', ZE_MSG_QUOTED, u'"');
    // The last argument asks for a refresh: bindings with a property name get the column's value
    // set again, and only those without one have OnFail called on their component.
    FireOnFail(result.GetLastCode(), text, 1);
}

int Ze_DatasetComp::CanColumnChange(const Ze_WString& colId, const Ze_Variant& oldValue, const Ze_Variant& newValue,
                                    int row, const char16_t* source) {
    // Starts as yes, so a change goes through when neither a component nor the script objects.
    int allowed = 1;
    FireCanColumnChange(colId, oldValue, newValue, row, allowed, source);
    return allowed;
}

int Ze_DatasetComp::CanRowPosChange(int oldRow, int newRow) {
    int allowed = 1;
    FireCanRowPosChange(oldRow, newRow, allowed);
    return allowed;
}

void Ze_DatasetComp::OnRowPosChanged(int oldRow, int newRow) {
    FireOnRowPosChanged(oldRow, newRow);
}

void Ze_DatasetComp::OnRowInserted(int row, int count) {
    FireOnRowInserted(row, count);
}

void Ze_DatasetComp::OnRowDeleting(int row, int count) {
    FireOnRowDeleting(row, count);
}

void Ze_DatasetComp::OnRowDeleted(int row, int count) {
    FireOnRowDeleted(row, count);
}
