// Window texts, bound texts and the character veto of the text controls.
#include "control_text.h"

#include <string>

#include "osl/ui/window.h"
#include "ze_component_codes.h"
#include "ze_context.h"
#include "ze_datasetcomp.h"

// Reads the text a window shows and the text a bound column holds, and puts typed characters to
// the script. The bound readers look the dataset up through the component's context on each call,
// so no dataset pointer is kept between calls. ZeControlTextOnEntry builds on ZeControlBoundText
// but drops its messages, while ZeControlVetoedByOnChar sends a failed event to OnError and leaves
// a good answer to ZeControlCharVeto. The window text needs one element more than its length for
// the terminating null.
Ze_WString ZeControlWindowText(osl::HWND window) {
    std::u16string buffer(static_cast<std::size_t>(osl::GetWindowTextLength(window)) + 1, u'\0');
    const int length = osl::GetWindowText(window, buffer.data(), static_cast<int>(buffer.size()));
    return Ze_WString(buffer.c_str(), length < 0 ? 0 : length);
}

bool ZeControlBoundText(Ze_Component& component, Ze_WString& text, Ze_Result& result) {
    Ze_Context* context = component.GetContext();
    Ze_DatasetComp* dataset = context != nullptr ? context->GetDatasetComp(component.GetDatasetID()) : nullptr;
    if (dataset == nullptr) {
        result.AddMsg(ze_ErrNoDataset, component.GetDatasetID());
        return false;
    }
    // Tested before the column, so a column name that does not exist goes unreported while the
    // dataset has no rows.
    if (dataset->RowCount() == 0) {
        text.Empty();
        return true;
    }
    if (dataset->GetExprDataset()->IsColumn(component.GetBindColumn()) == 0) {
        result.AddMsg(ze_ErrNoColumn, component.GetDatasetID(), component.GetBindColumn());
        return false;
    }
    text = dataset->GetExprDataset()->GetColumn(component.GetBindColumn()).ToString();
    return true;
}

std::optional<Ze_WString> ZeControlTextOnEntry(Ze_Component& component) {
    // In design mode the component's own text counts even when it is bound.
    if (component.IsDesignTime() != 0 || !ZeControlIsBound(component))
        return component.GetText();
    Ze_WString bound;
    Ze_Result unreported;
    if (!ZeControlBoundText(component, bound, unreported))
        return std::nullopt;
    return bound;
}

bool ZeControlCharVeto(const Ze_Variant& answer) {
    // The emptiness test keeps a handler that answers nothing from vetoing; an answer of 0 vetoes,
    // 1 does not.
    return !answer.ToString().IsEmpty() && answer.ToInteger() == 0;
}

bool ZeControlVetoedByOnChar(Ze_Component& component, const Ze_WString& pre, unsigned code, const Ze_WString& post) {
    Ze_VariantList args;
    args.Add(Ze_Variant(pre));
    args.Add(Ze_Variant(static_cast<int>(code)));
    args.Add(Ze_Variant(post));
    Ze_Variant answer;
    Ze_Result fired = component.FireEvent(ZE_EVENT_ONCHAR, &args, &answer);
    // Any non-zero code counts as a failure here, positive ones included, whereas ZeControlReport
    // passes on negative codes only.
    if (fired.GetLastCode() != 0) {
        component.FireOnError(fired);
        return false;
    }
    return ZeControlCharVeto(answer);
}

int ZeControlLineCount(const Ze_WString& text) {
    // Starts at one, so an empty or null text counts as one line.
    int lines = 1;
    const int length = text.GetLength();
    const char16_t* p = text;
    for (int i = 0; p != nullptr && i < length; ++i) {
        if (p[i] != u'\r' && p[i] != u'\n')
            continue;
        ++lines;
        // A different break character right after belongs to the same break: a CR LF b is 2 lines,
        // a LF LF b is 3.
        if (i + 1 < length && (p[i + 1] == u'\r' || p[i + 1] == u'\n') && p[i + 1] != p[i])
            ++i;
    }
    return lines;
}

bool ZeControlEvaluateOnBoundRow(Ze_Component& component, Ze_Expr& expr, Ze_Variant& value) {
    Ze_Context* context = component.GetContext();
    if (context == nullptr || component.IsDesignTime() != 0 || !ZeControlIsBound(component) || expr.GetExpr().IsEmpty())
        return false;
    Ze_DatasetComp* dataset = context->GetDatasetComp(component.GetDatasetID());
    Ze_Dataset* data = dataset != nullptr ? dataset->GetExprDataset()->GetDataset() : nullptr;
    if (data == nullptr)
        return false;
    Ze_ExprContext rowContext(context, context->GetScript(), data);
    const int row = dataset->GetExprDataset()->GetRowPosition();
    rowContext.SetRowPosition(row, row, 0, row);
    (void)context->Evaluate(expr, value, &rowContext);
    // True says that the expression was run, not that it succeeded, since the result of Evaluate
    // is dropped.
    return true;
}
