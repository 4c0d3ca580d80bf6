// Views that scripts get when they index a dataset: a row, one column over a
// range of rows, or one cell. A view reads through its dataset wrapper when
// asked and never changes the dataset; it lives as long as a value holds it.
#pragma once

#include "ze_exprdataset.h"
#include "ze_string.h"
#include "ze_varobject.h"

class Ze_ExprDatasetObject final : public Ze_VarObjectBase {
public:
    enum Kind { kRow = 2, kColumn = 3, kCell = 4 };

    Ze_ExprDatasetObject(int kind, Ze_ExprDataset* wrapper, int row, int count, const Ze_WString& colId);
    Ze_ExprDatasetObject(const Ze_ExprDatasetObject&) = default;
    Ze_ExprDatasetObject& operator=(const Ze_ExprDatasetObject&) = default;
    ~Ze_ExprDatasetObject() = default;

    // Puts a new view into out, which holds the only reference to it.
    static void MakeView(Ze_Variant& out, int kind, Ze_ExprDataset* wrapper, int row, int count,
                         const Ze_WString& colId);

    void Destroy() override;
    Ze_VarObjectCtx* GetContainedContext() const override;
    Ze_WString GetID() const override;
    Ze_Result GetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                          Ze_Variant& out) override;
    Ze_Result SetProperty(Ze_VarObjectCtx*, const char16_t*, const Ze_VariantList*, const Ze_Variant&) override {
        return Ze_Result(-1);
    }
    Ze_Result CallMethod(Ze_VarObjectCtx*, const char16_t*, const Ze_VariantList*, Ze_Variant&) override {
        return Ze_Result(-1);
    }
    int GetPropertyInfo(const char16_t*, PropertyGetter&, PropertySetter&) override { return 0; }
    int GetMethodInfo(const char16_t*, MethodEntry&) override { return 0; }
    const char16_t* GetDefaultProp() override { return u"Value"; }
    int GetItemCount() const override;
    Ze_Result GetItem(int index, Ze_Variant& out) override;
    Ze_Result GetItem(const Ze_WString& name, Ze_Variant& out) override;
    int GetType() const override { return 0; }
    void* GetInnerObject() const override { return m_wrapper; }

    int GetKind() const noexcept { return m_kind; }
    int GetRow() const noexcept { return m_row; }
    int GetCount() const noexcept { return m_count; }
    const Ze_WString& GetColId() const noexcept { return m_colId; }

private:
    // Whether the wrapper the view was made on, and its context, still live
    // and the context still counts the wrapper.
    bool WrapperHolds() const;
    // The dataset behind a wrapper that still holds, or null.
    Ze_Dataset* LiveDataset() const;
    Ze_Result RowProperty(Ze_Dataset& ds, const char16_t* name, Ze_Variant& out);
    Ze_Result ColumnProperty(Ze_Dataset& ds, const char16_t* name, Ze_Variant& out);
    Ze_Result CellProperty(Ze_Dataset& ds, const char16_t* name, Ze_Variant& out);

    int m_kind;
    Ze_ExprDataset* m_wrapper;
    int m_row;
    int m_count;
    Ze_WString m_colId;
    // Links to the wrapper and its context, taken when the view was made:
    // they do not count, and cost a view no reference of its own.
    Ze_LifeLink<Ze_VarObjectCtx> m_wrapperContext;
    Ze_LifeLink<Ze_VarObjectBase> m_wrapperLink;
};
