// Dataset script members that work on the whole dataset: sort, filter,
// copy, merge, append, XML and change bookkeeping.
#include "dataset_methods_args.h"
#include "ze_buffer.h"
#include "ze_text.h"

using namespace ze_dataset_members;

namespace {

// Filter keeps a row unless its expression gives INTEGER 0 or "false".
bool HidesRow(const Ze_Variant& v) {
    // Only these two value types can hide a row. A value of another type, null included, falls
    // through to the end and keeps its row.
    if (v.vt == ZE_VT_INTEGER)
        return v.ToInteger() == 0;
    if (v.vt == ZE_VT_STRING) {
        const Ze_WString text = v.ToString();
        // Letter case is ignored, so "FALSE" hides the row too, while an empty string or the text
        // "0" keeps it.
        return ze_stricmpW(text.IsEmpty() ? u"" : static_cast<const char16_t*>(text), u"false") == 0;
    }
    return false;
}

}  // namespace

Ze_Result Ze_ExprDataset::_Sort(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    // A missing dataset or argument ends the call before ret or the dataset is touched.
    if (m_dataset == nullptr || ArgCount(args) < 1)
        return Ze_Result(kNoData);
    const Ze_WString spec = Arg(args, 0).ToString();
    if (spec.IsEmpty())
        return Ze_Result(kNoData);
    ret = m_dataset->Sort(spec, IntArg(args, 1, 1));
    // Sorting gives the row numbers to other records, so the position goes back to the start
    // before the load handlers hear of it.
    MoveToFirst();
    NotifyLoaded(5);
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_Filter(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant&) {
    if (m_dataset == nullptr || ArgCount(args) < 1)
        return Ze_Result(kNoData);
    const Ze_WString text = Arg(args, 0).ToString();
    if (text.IsEmpty()) {
        // An empty expression removes the filter. When the visible and physical counts agree
        // nothing is hidden, so the position stays and no load is reported.
        if (m_dataset->GetRowCount() != m_dataset->GetRowCountNF()) {
            m_dataset->UnFilter();
            MoveToFirst();
            NotifyLoaded(6);
        }
        return Ze_Result();
    }
    {
        // One change, however many rows it hides; what the handlers of the
        // load do afterwards is told on its own.
        const Ze_Dataset::RowsChange change(*m_dataset);
        // Rows hidden by an earlier filter come back first, so the new expression judges the full
        // set instead of narrowing the old result.
        m_dataset->UnFilter();
        RowEvaluator rows(*this, ctx);
        Ze_Expr expr(text);
        Ze_Variant value;
        // The loop runs from the last row down because hiding a row shifts the ones after it. With
        // rows 0 to 3 where 1 and 3 are to go, hiding 3 and then 1 leaves the numbers still to be
        // visited unchanged; counting up would skip the row after each hidden one.
        for (int row = m_dataset->GetRowCount() - 1; row >= 0; --row) {
            rows.Eval(expr, row, value, true);
            if (HidesRow(value))
                m_dataset->Filter(row);
        }
    }
    // The change scope has closed by now, so the move and the load report are not part of it.
    MoveToFirst();
    NotifyLoaded(6);
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_UnFilter(Ze_ExprContext*, const Ze_VariantList*, Ze_Variant& ret) {
    if (m_dataset == nullptr)
        return Ze_Result(kNoData);
    // The count must be taken before UnFilter evens the two out: 10 physical and 7 visible rows
    // return 3.
    const int hidden = m_dataset->GetRowCountNF() - m_dataset->GetRowCount();
    ret = hidden;
    if (hidden != 0) {
        m_dataset->UnFilter();
        MoveToFirst();
        NotifyLoaded(6);
    }
    return Ze_Result();
}

namespace {

// The dataset that the caller's context knows by the id, or null; its
// pending edits are written before it is read.
Ze_Dataset* SourceDataset(Ze_ExprContext* ctx, const Ze_VariantList* args) {
    // Callers check the argument count first, since the id is read from argument 0 here. Without a
    // context no id can be resolved.
    if (ctx == nullptr)
        return nullptr;
    Ze_ExprDataset* wrapper = ctx->GetDataset(Arg(args, 0).ToString());
    Ze_Dataset* source = wrapper != nullptr ? wrapper->GetDataset() : nullptr;
    if (source != nullptr)
        source->NoticeRead();
    return source;
}

}  // namespace

Ze_Result Ze_ExprDataset::_Copy(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_dataset == nullptr || ArgCount(args) < 1)
        return Ze_Result(kNoData);
    // An id that resolves to no dataset is not an error: ret and the dataset stay as they are and
    // a default result is returned.
    if (Ze_Dataset* source = SourceDataset(ctx, args)) {
        ret = m_dataset->Copy(source, 0);
        MoveToFirst();
        NotifyLoaded(2);
    }
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_Merge(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_dataset == nullptr || ArgCount(args) < 1)
        return Ze_Result(kNoData);
    if (Ze_Dataset* source = SourceDataset(ctx, args)) {
        // Unlike _Copy, merging does not send the position back to the first row, and neither does
        // _AppendDataset.
        ret = m_dataset->Merge(source);
        NotifyLoaded(3);
    }
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_AppendDataset(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_dataset == nullptr || ArgCount(args) < 1)
        return Ze_Result(kNoData);
    if (Ze_Dataset* source = SourceDataset(ctx, args)) {
        ret = m_dataset->Append(source, 0, 0);
        NotifyLoaded(4);
    }
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_LoadXML(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_dataset == nullptr || ArgCount(args) < 1)
        return Ze_Result(kNoData);
    const Ze_WString xml = Arg(args, 0).ToString();
    // The script's second argument asks to keep the present rows, the reverse of the clear flag. A
    // 1 gives clear 0 and reports the load with 4, as _AppendDataset does; a 0 gives clear 1 and
    // reports 0.
    const int clear = IntArg(args, 1, 0) != 0 ? 0 : 1;
    ret = m_dataset->LoadDataXml(xml.IsEmpty() ? u"" : static_cast<const char16_t*>(xml), xml.GetLength(), clear);
    MoveToFirst();
    NotifyLoaded(clear ? 0 : 4);
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_SaveXML(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_dataset == nullptr)
        return Ze_Result(kNoData);
    int mode = 0;
    if (ArgCount(args) >= 1) {
        const Ze_WString text = Arg(args, 0).ToString();
        // Only the first character counts, and its case matters: "All" gives 1, "U" gives 2, and
        // "a", other text or no text gives 0.
        mode = text.IsEmpty() ? 0 : text[0] == u'A' ? 1 : text[0] == u'U' ? 2 : 0;
    }
    const int declaration = ArgCount(args) >= 2 ? Arg(args, 1).ToInteger() : 1;
    // Pending edits have to be written before the rows are read, or the XML would lack them.
    m_dataset->NoticeRead();
    Ze_Buffer xml;
    m_dataset->SaveDataXml(xml, ZE_XML_PRETTY, declaration, mode, 0);
    // The length is passed along with the bytes, so the conversion does not depend on a terminator
    // in the buffer.
    ret = Ze_WString(static_cast<const char*>(xml), int(xml.GetLength()), 0);
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_ApplyChange(Ze_ExprContext*, const Ze_VariantList*, Ze_Variant&) {
    if (m_dataset == nullptr)
        return Ze_Result(kNoData);
    m_dataset->ApplyChange();
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_Reset(Ze_ExprContext*, const Ze_VariantList*, Ze_Variant&) {
    if (m_dataset == nullptr)
        return Ze_Result(kNoData);
    // This wrapper neither moves the position nor reports a load here, in contrast to _Sort and
    // _Filter.
    m_dataset->Reset();
    return Ze_Result();
}
