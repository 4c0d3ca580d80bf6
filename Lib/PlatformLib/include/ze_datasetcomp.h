// Ze_DatasetComp: one dataset of a form made into a non-visual component.
// Scripts see it both as a dataset (its primary base, the script engine's
// dataset view over the component's own rows) and as a component with
// property, method and event tables. It fills its rows from the form's
// inline XML, from XML text, from another dataset, or from the reply of a
// load or a transaction, reports every load, failure and change to the
// form's script, and passes the same notifications on to the components
// bound to its columns. As the receiver of its own load requests it takes
// replies from the request engine on the user-interface thread.
#pragma once

#include <cstdint>
#include <vector>

#include "ze_bindinfo.h"
#include "ze_commbase.h"
#include "ze_component.h"
#include "ze_dataset.h"
#include "ze_datasetlist.h"
#include "ze_exprdataset.h"
#include "ze_xmldom.h"

class Ze_Context;

class Ze_DatasetComp : public Ze_ExprDataset, public Ze_Component, public Ze_CommBase, private Ze_DatasetWatcher {
public:
    Ze_DatasetComp();
    ~Ze_DatasetComp() override;

    // The dataset view of the component.
    Ze_ExprDataset* GetExprDataset() noexcept { return this; }

    // ---- identity and setup
    // The id becomes the dataset's and the component's; the row position
    // then moves to 0.
    void SetDataset(const Ze_WString& id);
    // Points the view at another dataset (tests and views over foreign rows),
    // whose changes it then watches.
    void SetDataset(Ze_Dataset* rows);
    // Takes the form element's attributes and inline rows; always 1.
    int Init(Ze_Context* context, const Ze_NamedStrList* attributes, const Ze_DOMElement* contents);
    void SetError(int code, const Ze_WString& message);
    int GetErrorCode() const noexcept { return m_errorCode; }
    const Ze_WString& GetErrorMsg() const noexcept { return m_errorMsg; }

    // ---- filling the rows
    // A transaction's output: copies the rows; always 1.
    int Assign(const Ze_Dataset* source);
    // Loads from the URL (replacing / appending the rows).
    Ze_Result LoadData(int unused = 0);
    Ze_Result Append();
    Ze_Result Load(const char16_t* url);
    // Starts the request for the URL; with no URL the inline rows count.
    Ze_Result GetDatasetStream();
    // A root element holding a Dataset element; 1 loaded, 0 not.
    int LoadDataXML(const Ze_WString& xml);
    // Appends the rows of another dataset component of the context.
    int AppendDataset(const Ze_WString& id, int startRow = 0, int endRow = 0);
    // A reply as the request engine hands it over: the request's result,
    // the server's code and message, the part state (3 first of several,
    // 4 a further one, 5 the last, else whole) and the reply's datasets.
    void TakeReply(const Ze_Result& requestResult, int serverCode, const Ze_WString& serverMessage, int state,
                   const Ze_DatasetList& datasets);
    // A further part of a reply in parts (state 4 or 5): its rows are appended.
    void TakeNextPart(int state, const Ze_Buffer& bytes);
    // ---- the request engine's delivery: a dataset has no stream replies
    void SetStream(Ze_CommParam* request) override;
    void SetDSList(Ze_CommParam* request) override;
    void SetNextData(Ze_CommParam* request) override;
    // The rows as XML, every row untyped, in the process code page.
    int SaveDatasetXml(Ze_Buffer& out, int pretty, int withDeclaration) const;

    // ---- contents
    Ze_Result SetContents(Ze_WString& text) override;
    Ze_Result SetContents(const Ze_DOMElement* element) override;
    const Ze_XmlDOM* GetContents() override { return &m_contents; }
    Ze_Result GetContents(Ze_WString& text) override;
    Ze_Result GetContents(Ze_Variant& value);

    // ---- scriptable object
    Ze_WString GetID() const override;
    Ze_Result GetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                          Ze_Variant& out) override;
    Ze_Result SetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                          const Ze_Variant& value) override;
    Ze_Result CallMethod(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                         Ze_Variant& ret) override;
    Ze_Result Action(const char16_t* name, int kind, const Ze_VariantList* args, Ze_Variant* ret) override;
    Ze_Result CreateComponent(const char16_t* id, const Ze_NamedStrList* attrs, const Ze_DOMElement* element,
                              int controlId, int designTime) override;
    Ze_Result FireReservedEvent() override;
    // Stops the component for an end that waits for the stack: its events
    // are still, and references to it, as a component or as the script's
    // dataset, fail from now on.
    void Withdraw() override;
    Ze_Result ReqCache(Ze_NamedStrList& list) override;
    virtual Ze_Result ResetProperty(const Ze_DOMElement* element);
    int FindProperty(const char16_t* name) const;
    int FindAction(const char16_t* name) const;
    using Ze_Component::FindEvent;

    // ---- state
    int RowCount() const { return GetRowCount(); }
    int ColCount() const;
    Ze_Dataset* GetSafeDataset() noexcept { return &m_data; }
    int IsPreLoad() const noexcept { return m_preload; }
    int IsReady() const noexcept { return m_ready; }
    int GetCurrentRow() const noexcept { return GetRowPosition(); }
    int SetCurrentRow(int row) { return SetRowPosition(row); }
    const Ze_WString& GetURL() const noexcept { return m_url; }
    const Ze_WString& GetArgument() const noexcept { return m_argument; }

    // ---- bindings
    Ze_BindInfoList& GetBindInfoList() noexcept { return m_bindings; }
    int AddBind(const Ze_BindInfo& binding) { return m_bindings.Add(binding); }
    int DeleteBind(const Ze_BindInfo& binding) { return m_bindings.Delete(binding); }

    // ---- notifications: the script event and the bound components
    void FireOnLoadCompleted(int code, const Ze_WString& message, int reason);
    void FireOnFail(int code, const Ze_WString& message, int refresh);
    void FireOnColumnChanged(const Ze_WString& columnId, const Ze_Variant& oldValue, const Ze_Variant& newValue,
                             int row, const char16_t* source);
    void FireCanColumnChange(const Ze_WString& columnId, const Ze_Variant& oldValue, const Ze_Variant& newValue,
                             int row, int& allowed, const char16_t* source);
    void FireCanRowPosChange(int oldRow, int newRow, int& allowed);
    void FireOnRowPosChanged(int oldRow, int newRow);
    void FireOnRowInserted(int row, int count);
    void FireOnRowDeleting(int row, int count);
    void FireOnRowDeleted(int row, int count);

    // ---- passing notifications on to the bound components; each answers
    // the bindings whose component was not found
    Ze_Result CallCompOnLoadCompleted(int code, const Ze_WString& message, int reason);
    Ze_Result CallCompOnFail(int code, const Ze_WString& message, int refresh);
    Ze_Result CallCompOnColumnChanged(const Ze_WString& columnId, const Ze_Variant& oldValue,
                                      const Ze_Variant& newValue, int row, const char16_t* source);
    Ze_Result CallCompCanColumnChange(const Ze_WString& columnId, const Ze_Variant& oldValue,
                                      const Ze_Variant& newValue, int row, int& allowed, const char16_t* source);
    Ze_Result CallCompCanRowPosChange(int oldRow, int newRow, int& allowed);
    Ze_Result CallCompOnRowPosChanged(int oldRow, int newRow);
    Ze_Result CallCompOnRowInserted(int row, int count);
    Ze_Result CallCompOnRowDeleting(int row, int count);
    Ze_Result CallCompOnRowDeleted(int row, int count);
    Ze_Result CallCompOnRowsChanging();
    // The outermost change that told the bound components of its parts
    // has ended.
    virtual Ze_Result CallCompOnChangeEnded();

    // ---- change hooks of the dataset view
    void OnLoadCompleted(int errorCode, const Ze_WString& errorMsg, int reason) override;
    void OnFail(const Ze_Result& result) override;
    int CanColumnChange(const Ze_WString& colId, const Ze_Variant& oldValue, const Ze_Variant& newValue, int row,
                        const char16_t* source) override;
    void OnColumnChanged(const Ze_WString& colId, const Ze_Variant& oldValue, const Ze_Variant& newValue, int row,
                         const char16_t* source) override;
    int CanRowPosChange(int oldRow, int newRow) override;
    void OnRowPosChanged(int oldRow, int newRow) override;
    void OnRowInserted(int row, int count) override;
    void OnRowDeleting(int row, int count) override;
    void OnRowDeleted(int row, int count) override;
    void BeginChange() override;
    void EndChange() override;
    bool IsChanging() const override { return m_changeDepth > 0; }
    // The component side of the notifications stays the base's.
    using Ze_Component::CanColumnChange;
    using Ze_Component::CanRowPosChange;
    using Ze_Component::OnColumnChanged;
    using Ze_Component::OnFail;
    using Ze_Component::OnLoadCompleted;
    using Ze_Component::OnRowDeleted;
    using Ze_Component::OnRowDeleting;
    using Ze_Component::OnRowInserted;
    using Ze_Component::OnRowPosChanged;

private:
    // The rows are about to change, or to be read: the bound components
    // write their pending edits first, whether events are on or off. What
    // those writes' handlers would run waits for the change to end.
    void BeforeRowsChange(Ze_Dataset& dataset) override;
    void AfterRowsChange(Ze_Dataset& dataset) override;
    void BeforeRowsRead(Ze_Dataset& dataset) override;
    // A column change told while another change runs: its handlers run
    // when the outermost change has ended, on the record's row then.
    struct HeldColumnChange {
        Ze_WString columnId;
        Ze_Variant oldValue;
        Ze_Variant newValue;
        std::uint64_t record = 0;
        int row = -1;
        Ze_WString source;
        bool hasSource = false;
    };
    void RunHeldChanges();
    // Sends the script event of the event-table row with these arguments;
    // ret gets the handler's answer.
    void SendEvent(int eventId, Ze_VariantList& args, Ze_Variant* ret = nullptr);
    // A row notification: the bound components through callComp, then the
    // script event with the two numbers.
    using RowCall = Ze_Result (Ze_DatasetComp::*)(int, int);
    void NotifyRows(RowCall callComp, int eventId, int first, int second);
    // Loads the rows from a contents element: 1 loaded, 0 rejected.
    int LoadContentsElement(const Ze_DOMElement& element);
    // Reports a rejected dataset XML (code 0x83b03034).
    void RejectDatasetXml();
    // The reply dataset: by server dataset id, else "output", else the first.
    const Ze_Dataset* PickReplyDataset(const Ze_DatasetList& datasets) const;
    Ze_Result StartLoad(int append);
    Ze_Result SetFireEvent(const Ze_Variant& value);
    // Walks the bindings still listed with visit(binding, component), which
    // answers whether to go on; skipSource leaves out the component whose
    // edit caused the change.
    template <class Visit>
    Ze_Result WalkBindings(const char16_t* skipSource, Visit&& visit);
    // Sets the bound property of binding to value, quietly, unless the
    // binding has left the list.
    void SetBoundProperty(const Ze_BindInfo& binding, const Ze_Variant& value);

    Ze_Dataset m_data;
    Ze_XmlDOM m_contents{1, 1, 0};
    Ze_WString m_serverDatasetId;
    Ze_WString m_url;
    Ze_WString m_argument;
    Ze_BindInfoList m_bindings;
    int m_ready = 0;
    int m_preload = 1;
    int m_append = 0;
    int m_errorCode = 1;
    Ze_WString m_errorMsg;
    int m_reserved = 0;
    int m_suppressed = 0;
    int m_changeDepth = 0;
    // The running change told the bound components something.
    bool m_changeTold = false;
    std::vector<HeldColumnChange> m_heldChanges;
};
