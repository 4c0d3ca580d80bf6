// Ze_ExprDataset: the view of one Ze_Dataset that scripts, the evaluator and
// components use. It keeps a current row of its own and routes every change
// made through it past virtual hooks that a derived class can use to refuse
// or observe the change. This class calls no hook unless its change-events
// flag is set, and its hooks allow everything.
#pragma once

#include "ze_dataset.h"
#include "ze_objlist.h"
#include "ze_result.h"
#include "ze_variant.h"
#include "ze_varobject.h"

class Ze_ExprContext;

// Message codes reported through OnFail.
inline constexpr int ZE_MSG_ADDROW_FAILED = static_cast<int>(0x83b01101);
inline constexpr int ZE_MSG_ROWPOS_REFUSED = static_cast<int>(0x83b01104);
inline constexpr int ZE_MSG_SETCOLUMN_FAILED = static_cast<int>(0x83b01106);

class Ze_ExprDataset : public Ze_VarObjectBase {
public:
    // Script members: (calling context, arguments, result) and setters
    // (calling context, arguments, value).
    using DSetMethod = Ze_Result (Ze_ExprDataset::*)(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    using DSetSetter = Ze_Result (Ze_ExprDataset::*)(Ze_ExprContext* ctx, const Ze_VariantList* args,
                                                     const Ze_Variant& value);

    Ze_ExprDataset() noexcept = default;
    Ze_ExprDataset(Ze_Dataset* dataset, Ze_ExprContext* context) noexcept : m_context(context), m_dataset(dataset) {}
    Ze_ExprDataset(const Ze_ExprDataset&) = default;
    Ze_ExprDataset& operator=(const Ze_ExprDataset&) = default;
    virtual ~Ze_ExprDataset() = default;

    static void InitWithMemory(Ze_ExprDataset* p);
    static void FreeWithMemory(Ze_ExprDataset* p);

    // ---- scriptable object
    void Destroy() override {}
    Ze_VarObjectCtx* GetContainedContext() const override;
    Ze_WString GetID() const override;
    Ze_Result GetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                          Ze_Variant& out) override;
    Ze_Result SetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                          const Ze_Variant& value) override;
    Ze_Result CallMethod(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                         Ze_Variant& ret) override;
    int GetPropertyInfo(const char16_t* name, PropertyGetter& getter, PropertySetter& setter) override;
    int GetMethodInfo(const char16_t* name, MethodEntry& method) override;
    const char16_t* GetDefaultProp() override { return nullptr; }
    int GetItemCount() const override { return GetRowCount(); }
    // Row and column views come with the view objects; without them out is
    // left alone.
    Ze_Result GetItem(int row, Ze_Variant& out) override;
    Ze_Result GetItem(const Ze_WString& colId, Ze_Variant& out) override;
    int GetType() const override { return 0; }
    void* GetInnerObject() const override { return m_dataset; }

    // ---- hooks
    virtual void OnLoadCompleted(int errorCode, const Ze_WString& errorMsg, int reason);
    virtual void OnFail(const Ze_Result& result);
    virtual int CanColumnChange(const Ze_WString& colId, const Ze_Variant& oldValue, const Ze_Variant& newValue,
                                int row, const char16_t* source);
    virtual void OnColumnChanged(const Ze_WString& colId, const Ze_Variant& oldValue, const Ze_Variant& newValue,
                                 int row, const char16_t* source);
    virtual int CanRowPosChange(int oldRow, int newRow);
    virtual void OnRowPosChanged(int oldRow, int newRow);
    virtual void OnRowInserted(int row, int count);
    virtual void OnRowDeleting(int row, int count);
    virtual void OnRowDeleted(int row, int count);
    // A change made through this view begins and ends (they nest): a
    // derived class may hold the notices of what its handlers change until
    // the outermost one ends.
    virtual void BeginChange() {}
    virtual void EndChange() {}
    // Whether a change through this view is under way.
    virtual bool IsChanging() const { return false; }

    // ---- reading (no hook)
    Ze_Dataset* GetDataset() const noexcept { return m_dataset; }
    Ze_ExprContext* GetContext() const noexcept { return m_context; }
    void SetContext(Ze_ExprContext* context) noexcept { m_context = context; }
    void SetDataset(Ze_Dataset* dataset);
    int IsColumn(const char16_t* id) const;
    // The index of the column, -1 when there is none (or no dataset).
    int ColumnIndex(const char16_t* id) const;
    int IsOriginalRow() const;
    int GetRowCount() const;
    int GetRowPosition() const noexcept { return m_rowPosition; }
    int IsEventEnabled() const noexcept { return m_changeEvents; }
    void EnableEvents(int on) noexcept { m_changeEvents = on; }
    const Ze_Variant* GetConstColumn(int constIndex) const;
    const Ze_Variant* GetConstColumn(const Ze_WString& id) const;
    const Ze_Variant& GetColumn(int row, int col) const;
    const Ze_Variant& GetColumn(int row, const Ze_WString& id) const;
    const Ze_Variant& GetColumn(const Ze_WString& id) const;
    // The cell's value, or a column view for a group row; 0 when unbound.
    int GetColumn(int row, int col, Ze_Variant& out);
    int GetColumn(int row, const Ze_WString& id, Ze_Variant& out);
    int GetColumn(const Ze_WString& id, Ze_Variant& out);

    // ---- changing (hooks when events are on)
    int SetRowPosition(int row);
    int AppendRow();
    int InsertRow(int row);
    int DeleteRow(int row);
    int DeleteAll();
    int DeleteSelected();
    int ClearSelect();
    int ClearAll();
    int SelectRow(int row, int select);
    int SetColumn(int row, int col, const Ze_Variant* value, const char16_t* source);
    int SetColumn(int row, const Ze_WString& id, const Ze_Variant* value, const char16_t* source);
    int SetColumnNF(int physRow, int col, const Ze_Variant* value, const char16_t* source);
    int SetColumnNF(int physRow, const Ze_WString& id, const Ze_Variant* value, const char16_t* source);
    int SetConstColumn(int constIndex, const Ze_Variant* value, const char16_t* source);
    int SetConstColumn(const Ze_WString& id, const Ze_Variant* value, const char16_t* source);

    // ---- script member tables (filled by the dataset script members; null
    // for an unknown name)
    static DSetMethod GetDSetMethodFunc(const char16_t* name);
    static DSetMethod GetDSetGetPropFunc(const char16_t* name);
    static DSetSetter GetDSetSetPropFunc(const char16_t* name);

    // ---- script members, declared by their own header (dataset_methods_*,
    // dataset_aggregate_* sources)
#include "dataset_methods_members.h"
    // ---- end of script members

protected:
    friend class Ze_ExprDatasetHandler;

    // One change through this view for its lifetime.
    class ChangeScope {
    public:
        explicit ChangeScope(Ze_ExprDataset& view) : m_view(view) { m_view.BeginChange(); }
        ~ChangeScope() { m_view.EndChange(); }
        ChangeScope(const ChangeScope&) = delete;
        ChangeScope& operator=(const ChangeScope&) = delete;

    private:
        Ze_ExprDataset& m_view;
    };
    // The record of a visible data row, taken when a script names the row,
    // and its row again after handlers ran (-1: gone). Group rows and rows
    // out of range keep their index (record 0).
    std::uint64_t RecordOf(int row) const;
    int RowOf(std::uint64_t record, int row) const;

    // The write path shared by every column setter.
    struct ColumnWrite;
    int WriteColumn(const ColumnWrite& w, const Ze_Variant* value, const char16_t* source);
    void ReportSetColumn(int row, const Ze_WString& colId, const Ze_Variant& oldValue, const Ze_Variant& newValue);
    int GroupColumnView(int row, int col, Ze_Variant& out);

    Ze_ExprContext* m_context = nullptr;
    Ze_Dataset* m_dataset = nullptr;
    int m_changeEvents = 0;
    int m_rowPosition = -1;
    int m_rowPosGuard = 1;
    int m_columnGuard = 1;
    int m_deleteGuard = 1;
};

class Ze_ExprDatasetHandler : public Ze_ListObjHandler {
public:
    Ze_ExprDatasetHandler();
    void* _InitItem(void* memory) override;
    void _FreeItem(void* element) override;
    // Takes only the dataset and context pointers.
    void _AssignItem(void* dst, const void* src) override;
    // 0 for the same object or the same Ze_Dataset.
    int _CompareItem(const void* element, const void* key) override;
};

class Ze_ExprDatasetList : public Ze_ObjList {
public:
    Ze_ExprDatasetList() noexcept;
    Ze_ExprDatasetList(const Ze_ExprDatasetList& other) noexcept;
    Ze_ExprDatasetList& operator=(const Ze_ExprDatasetList& other);
    ~Ze_ExprDatasetList();

    Ze_ExprDataset* GetItem(int i) const { return static_cast<Ze_ExprDataset*>(Ze_ObjList::GetItem(i)); }
    Ze_ExprDataset* GetSafeItem(int i) { return static_cast<Ze_ExprDataset*>(Ze_ObjList::GetSafeItem(i, 0)); }
    // Index of the first wrapper of dataset, or -1.
    int FindComp(const Ze_Dataset* dataset) const;
    // Appends a fresh wrapper over the same dataset and context.
    int Add(Ze_ExprDataset& wrapper);

    static Ze_ExprDatasetHandler _ZeExprDatasetHandler;
};
