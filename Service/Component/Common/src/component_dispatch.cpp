// Reading and writing the common properties by id, and calling the common
// methods by name: the fallback a derived class hands every id it does not
// handle itself.
#include "component_internal.h"
#include "ze_component.h"
#include "ze_component_codes.h"
#include "ze_context.h"

// Routes a property id to its getter or setter, and a method name through Action and FindMethod to
// the body in CommonMethod. Text and value are two ids for the same field, in both directions. An
// unknown property id or method name comes back as a message carrying the component's id, while
// out and ret stay untouched. Some writes succeed without effect, so an empty result does not
// prove that a field changed.
Ze_Result Ze_Component::GetProperty(Ze_Variant& out, int id) {
    switch (id) {
    case ZE_PROP_LEFT: GetLeft(out); break;
    case ZE_PROP_TOP: GetTop(out); break;
    case ZE_PROP_RIGHT: GetRight(out); break;
    case ZE_PROP_BOTTOM: GetBottom(out); break;
    case ZE_PROP_WIDTH: GetWidth(out); break;
    case ZE_PROP_HEIGHT: GetHeight(out); break;
    // Colours go through ReadColorInto rather than GetColor, so the reader may get an expression
    // text or an inherited colour.
    case ZE_PROP_COLOR: ReadColorInto(ZE_COLOR_TEXT, out); break;
    case ZE_PROP_BKCOLOR: ReadColorInto(ZE_COLOR_BACK, out); break;
    case ZE_PROP_DISABLECOLOR: ReadColorInto(ZE_COLOR_DISABLED_TEXT, out); break;
    case ZE_PROP_DISABLEBKCOLOR: ReadColorInto(ZE_COLOR_DISABLED_BACK, out); break;
    case ZE_PROP_VISIBLE: GetVisible(out); break;
    case ZE_PROP_ENABLE: GetEnable(out); break;
    case ZE_PROP_REDRAW: GetRedraw(out); break;
    case ZE_PROP_TEXT:
    case ZE_PROP_VALUE: GetText(out); break;
    case ZE_PROP_BINDDATASET: GetDatasetID(out); break;
    case ZE_PROP_COLUMN: GetBindColumn(out); break;
    case ZE_PROP_BORDER: GetBorder(out); break;
    case ZE_PROP_FONTNAME: GetFontName(out); break;
    case ZE_PROP_FONTSIZE: GetFontSize(out); break;
    case ZE_PROP_ID: GetID(out); break;
    case ZE_PROP_FONT: GetFont(out); break;
    case ZE_PROP_DISPLAYFONTNAME: GetDisplayFontName(out); break;
    case ZE_PROP_DISPLAYFONTSIZE: GetDisplayFontSize(out); break;
    case ZE_PROP_TOOLTIPTEXT: GetToolTipText(out); break;
    default: {
        Ze_Result result;
        result.AddMsg(ze_ErrNoProperty, m_id, FindProperty(id));
        return result;
    }
    }
    return {};
}

// The position and size setters return their own results directly. The display font name and size
// have no case here, so writing them ends in the unknown-property message although they can be
// read.
Ze_Result Ze_Component::SetProperty(const Ze_Variant& value, int id) {
    Ze_Result result;
    switch (id) {
    case ZE_PROP_LEFT: return SetLeft(value);
    case ZE_PROP_TOP: return SetTop(value);
    case ZE_PROP_RIGHT: return SetRight(value);
    case ZE_PROP_BOTTOM: return SetBottom(value);
    case ZE_PROP_WIDTH: return SetWidth(value);
    case ZE_PROP_HEIGHT: return SetHeight(value);
    case ZE_PROP_COLOR: SetColor(value); break;
    case ZE_PROP_BKCOLOR: SetBKColor(value); break;
    case ZE_PROP_DISABLECOLOR: SetDisableColor(value); break;
    case ZE_PROP_DISABLEBKCOLOR: SetDisableBKColor(value); break;
    case ZE_PROP_VISIBLE: SetVisible(value); break;
    case ZE_PROP_ENABLE: SetEnable(value); break;
    case ZE_PROP_REDRAW: SetRedraw(value); break;
    case ZE_PROP_TEXT:
    case ZE_PROP_VALUE:
    case ZE_PROP_BINDDATASET:
    case ZE_PROP_COLUMN: {
        result = id == ZE_PROP_BINDDATASET ? SetDatasetID(value)
                 : id == ZE_PROP_COLUMN    ? SetBindColumn(value)
                                           : SetText(value);
        // The message naming the property is added to the setter's own, so the cause is kept.
        if (ZeComponentFailed(result))
            result.AddMsg(ze_ErrSetValue, m_id, FindProperty(id));
        break;
    }
    case ZE_PROP_BORDER: SetBorder(value); break;
    case ZE_PROP_FONTNAME: SetFontName(value); break;
    case ZE_PROP_FONTSIZE: SetFontSize(value); break;
    case ZE_PROP_ID:
        // At run time the id is left alone and the write still returns an empty result. Bindings
        // are registered under m_id, and a new id would no longer match them.
        if (m_designTime != 0) {
            const Ze_WString id_text = value.ToString();
            (void)SetID(id_text);
        }
        break;
    case ZE_PROP_FONT:
        // SetFont reports success as 1; anything else becomes code -1 without a message.
        if (SetFont(value) != 1)
            result = -1;
        break;
    case ZE_PROP_TOOLTIPTEXT: SetToolTipText(value); break;
    default: result.AddMsg(ze_ErrNoProperty, m_id, FindProperty(id)); break;
    }
    return result;
}

Ze_Result Ze_Component::Action(const char16_t* name, const Ze_VariantList* args, Ze_Variant* ret) {
    const int id = FindMethod(name);
    if (id == -1) {
        Ze_Result result;
        // Two messages are added: first the reason, an unknown or a null name, then the failed
        // call itself, with "NULL" in place of a missing name.
        if (name != nullptr)
            result.AddMsg(ze_ErrNoMethod, m_id, name);
        else
            result.AddMsg(ze_ErrActionNameNull, m_id);
        result.AddMsg(ze_ErrMethodCall, m_id, name != nullptr ? name : u"NULL");
        return result;
    }
    return CommonMethod(id, name, args, ret);
}

namespace {
// Whether items 0 to count - 1 are present.
bool HasArguments(const Ze_VariantList* args, int count) {
    if (args == nullptr)
        return false;
    // Items past count are not looked at, so a longer list passes.
    for (int i = 0; i < count; ++i)
        if (args->GetItem(i) == nullptr)
            return false;
    return true;
}

// The items' texts joined with ",", missing items skipped.
Ze_WString JoinArguments(const Ze_VariantList& args) {
    Ze_WString joined;
    bool first = true;
    for (int i = 0; i < args.Count(); ++i) {
        const Ze_Variant* item = args.GetItem(i);
        if (item == nullptr)
            continue;
        // The flag is used instead of the index because leading items may be missing: a missing
        // item followed by "Arial" and 10 gives "Arial,10", without a comma in front.
        if (!first)
            joined += u",";
        joined += item->ToString();
        first = false;
    }
    return joined;
}
}  // namespace

// Runs the method for an id that Action has looked up. Both args and ret may be null: methods that
// need arguments test for them, and those that answer leave out the answer when ret is null.
Ze_Result Ze_Component::CommonMethod(int id, const char16_t* name, const Ze_VariantList* args, Ze_Variant* ret) {
    Ze_Result result;
    switch (id) {
    case ZE_METHOD_MOVEWINDOW:
        if (!HasArguments(args, 4)) {
            result.AddMsg(ze_ErrArgumentCount, m_id, name);
            break;
        }
        MoveWindow((*args)[0].ToInteger(), (*args)[1].ToInteger(), (*args)[2].ToInteger(), (*args)[3].ToInteger());
        break;
    case ZE_METHOD_SETFOCUS: Focus(); break;
    case ZE_METHOD_SETFONT: {
        // The count includes missing items, which JoinArguments then drops, so the joined text can
        // hold fewer than two parts. SetStr has the last word on it.
        if (args == nullptr || args->Count() < 2) {
            result.AddMsg(ze_ErrArgumentCount, m_id, name);
            break;
        }
        const Ze_WString joined = JoinArguments(*args);
        int changed = 0;
        if (m_fontInfo.SetStr(joined, changed) != 1) {
            result.AddMsg(ze_ErrFontArguments, m_id, name, joined);
            result.AddMsg(ze_ErrArgumentCount, m_id, name);
        } else if (changed != 0) {
            ChangeFont();
        }
        break;
    }
    // Fires the click event directly, without arguments, and returns the event's result to the
    // caller.
    case ZE_METHOD_CLICK: return FireEvent(ZE_EVENT_ONCLICK, nullptr, nullptr);
    case ZE_METHOD_GETFORM: {
        Ze_Component* form = GetContextForm();
        // Without a form ret keeps its old content and no message is added.
        if (ret != nullptr && form != nullptr)
            ret->SetObject(m_context, form, form);
        break;
    }
    case ZE_METHOD_ISCOMPOSITE:
        if (ret != nullptr)
            return IsComposite(*ret);
        break;
    // A known method without a body here ends with an empty result, not an error.
    default: break;
    }
    return result;
}
