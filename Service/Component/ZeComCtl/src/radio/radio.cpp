// The radio group component: its tables, its own properties, the methods
// reading and writing one item, and the Contents XML. Building, placing
// and checking the items lives in radio_items.cpp.
#include "radio/radio.h"

#include <iterator>

#include "control_events.h"
#include "control_values.h"
#include "shared/comctl_rows.h"
#include "ze_component_codes.h"
#include "ze_component_rows.h"

namespace {
// These ids stand beside the ZE_PROP_ codes in the switches of SetPropertyById and
// GetPropertyById, so a new one must differ from every code handled there.
enum RadioPropertyId : int { kInnerDataset = 0, kCodeColumn = 1, kDataColumn = 2, kColumnCount = 12, kAppearance = 13 };
enum RadioMethodId : int { kFocusItem = 0, kGetRadioProp = 3, kSetRadioProp = 4 };

constexpr tag_ZE_PROPINFO kProperties[] = {
    ze_rows::kId,
    ze_rows::kLeft,
    ze_rows::kTop,
    ze_rows::kRight,
    ze_rows::kBottom,
    ze_rows::kWidth,
    ze_rows::kHeight,
    ze_rows::kColor,
    ze_rows::kBkColor,
    ze_rows::kVisible,
    comctl_rows::kIndex,
    ze_rows::kEnable,
    control_rows::kValueDefault,
    ze_rows::kRedraw,
    comctl_rows::kAlignLeftRight,
    ze_rows::kDisableBkColor,
    ze_rows::kBindDataset,
    ze_rows::kColumn,
    ze_rows::kFontName,
    ze_rows::kFontSize,
    {ZE_PROP_BORDER, u"Border", -1, 0, 0, 15, u"None,Flat,Sunken,Raised,Default", u"DEFAULT", 0, u"BORDER Property"},
    comctl_rows::InnerDataset(kInnerDataset),
    comctl_rows::DataColumn(kDataColumn),
    comctl_rows::CodeColumn(kCodeColumn),
    {kColumnCount, u"ColumnCount", -1, 0, 0, 0, u"", u"1", 0, u"COLUMNCOUNT Property"},
    {kAppearance, u"Appearance", -1, 0, 0, 15, u"3D,Flat", u"3D", 0, u"Appearance Property"},
    ze_rows::kFont,
    ze_rows::kDisplayFontName,
    ze_rows::kDisplayFontSize,
    ze_rows::kToolTipText,
    {ZE_PROP_CONTENTS, u"Contents", -1, 0, 0, 10, u"", u"", 0, u"Contents Property"},
};

// The rows for MoveWindow, SetFont and IsComposite are published here but have no case of their
// own in CallMethodById, which answers them with ze_ByIdNotHandled.
constexpr tag_ZE_DATAINFO kMethods[] = {
    {kFocusItem, u"SetFocus", 0, 0, u"SetFocus()"},
    ze_rows::kMoveWindow,
    ze_rows::kSetFont,
    ze_rows::kIsComposite,
    {kGetRadioProp, u"GetRadioProp", 2, 1, u"GetRadioProp(nId, strPropId)"},
    {kSetRadioProp, u"SetRadioProp", 3, 0, u"SetRadioProp(nId, strPropId, Value"},
};

constexpr tag_ZE_EVENTINFO kEvents[] = {
    comctl_rows::kOnItemChanged, ze_rows::kOnFocus,     ze_rows::kOnKillFocus, ze_rows::kOnKeyDown,
    ze_rows::kOnRButtonDown,     ze_rows::kOnMouseOver, ze_rows::kOnMouseOut,
};

// Contents that do not parse, and a contents document that does not save.
constexpr int kXmlUnparsed = static_cast<int>(0x83b03001);
constexpr int kContentsElement = static_cast<int>(0x83b01032);
constexpr int kContentsText = static_cast<int>(0x83b03053);

// An empty `b` is compared as a literal empty string, so its own pointer is not used.
bool SameNoCase(const Ze_WString& a, const Ze_WString& b) {
    return a.CompareNoCase(b.IsEmpty() ? u"" : static_cast<const char16_t*>(b)) == 0;
}
}  // namespace

Ze_Radio::Ze_Radio() {
    (void)SetComponentStyle(ZE_COMSTYLE_WINDOWLESS);
    // The counts come from the arrays themselves, so a new row needs no other change here. The
    // tables have static storage and outlive every component that points to them.
    InitComponentData(kProperties, static_cast<int>(std::size(kProperties)), kMethods,
                      static_cast<int>(std::size(kMethods)), kEvents, static_cast<int>(std::size(kEvents)));
}

Ze_Radio::~Ze_Radio() {
    DestroyItems();
}

Ze_Result Ze_Radio::OnDefaultProperty() {
    // The items go before the settings they were built with fall back to their defaults.
    DestroyItems();
    m_align = kRight;
    m_appearance = u"3D";
    m_index = -1;
    m_columnCount = 1;
    SetBorder(Ze_Variant(u"DEFAULT"));
    return {};
}

Ze_Result Ze_Radio::GetDefaultBorderValue(Ze_WString& border) {
    border = u"DEFAULT";
    return {};
}

// The first top-level node that is an element counts as the root, with or without children, and
// other kinds of node before it are skipped. Without any element the answer is nullptr.
const Ze_DOMElement* Ze_Radio::ContentsRoot() const {
    for (int i = 0; i < m_contents.Count(); ++i) {
        const Ze_DOMElement* node = m_contents.GetItem(i);
        if (node != nullptr && (node->type == ZE_DOM_ELEMENT || node->type == ZE_DOM_EMPTY_ELEMENT))
            return node;
    }
    return nullptr;
}

Ze_Result Ze_Radio::SetContents(Ze_WString& text) {
    // The old document is dropped before the new text is parsed, so a text that fails to load does
    // not bring the earlier contents back. The failure carries two messages, one with the text and
    // one with the component's id.
    m_contents.Clear();
    Ze_Result result;
    if (m_contents.Load(text.IsEmpty() ? u"" : static_cast<const char16_t*>(text), text.GetLength()) == 0) {
        result.AddMsg(kXmlUnparsed, text);
        result.AddMsg(kContentsElement, GetComponentId());
        return result;
    }
    if (HasContents())
        result = BuildItems();
    return result;
}

Ze_Result Ze_Radio::SetContents(const Ze_DOMElement* element) {
    m_contents.Clear();
    // A null element only empties the document, and BuildItems is not called for it.
    if (element == nullptr)
        return {};
    (void)m_contents.Add(element, nullptr);
    return BuildItems();
}

Ze_Result Ze_Radio::GetContents(Ze_WString& text) {
    text.Empty();
    // A failed save is an error only when there are contents to lose. Without them the caller gets
    // an empty text and success.
    if (m_contents.Save(text, 0, 0, 0) == 0 && HasContents()) {
        Ze_Result result;
        result.AddMsg(kContentsText, GetComponentId());
        return result;
    }
    return {};
}

Ze_Result Ze_Radio::SetPropertyById(int id, const Ze_VariantList*, const Ze_Variant& value) {
    // The cases that loop over the items store the value in any state and pass it on to the items
    // only when `live` holds. `showing` also asks for redraw and serves the font cases alone.
    const bool live = IsInit() == 0;
    const bool showing = live && GetRedraw() != 0;
    switch (id) {
    // The result of SetValue is dropped, so the caller gets success whatever it answered.
    case ZE_PROP_VALUE: (void)SetValue(value); return {};
    case ZE_PROP_INDEX: SetIndex(value.ToInteger()); return {};
    case kInnerDataset:
    case kCodeColumn:
    case kDataColumn: return ChangeSource(id, value);
    case kColumnCount: {
        const int count = value.ToInteger();
        // Zero and negative counts are ignored without an error and the earlier count stays. An
        // unchanged count does not place the items again.
        if (count > 0 && count != m_columnCount) {
            m_columnCount = count;
            if (live)
                PlaceItems();
        }
        return {};
    }
    case kAppearance: {
        const Ze_WString text = value.ToString();
        if (!SameNoCase(text, m_appearance)) {
            m_appearance = text;
            for (auto& item : m_items)
                if (live)
                    item->SetAppearance(text);
            if (GetRedraw() != 0)
                Refresh(1);
        }
        return {};
    }
    case ZE_PROP_ALIGN: {
        // Only "LEFT", in any case, means left. Every other text, an empty one included, gives
        // right.
        const int align = value.ToString().CompareNoCase(u"LEFT") == 0 ? kLeft : kRight;
        if (align != m_align) {
            // The old side is saved before it is overwritten because each item is told both the
            // old and the new one.
            const int old = m_align;
            m_align = align;
            for (auto& item : m_items)
                if (live)
                    item->SetAlign(old, align);
            if (GetRedraw() != 0)
                Refresh(1);
        }
        return {};
    }
    case ZE_PROP_VISIBLE:
        // The base takes the value first, and the items are then given what GetVisible answers,
        // not the raw value. Enable below works the same way.
        Ze_Component::SetVisible(value);
        for (auto& item : m_items)
            if (live)
                item->Show(GetVisible());
        return {};
    case ZE_PROP_ENABLE:
        Ze_Component::SetEnable(value);
        for (auto& item : m_items)
            if (live)
                item->Enable(GetEnable());
        return {};
    case ZE_PROP_FONTNAME:
    case ZE_PROP_FONTSIZE:
    case ZE_PROP_FONT:
        // Each of the three ids has its own setter in the base. What follows is shared, so one
        // ApplyFont brings the items up to date whichever part of the font changed.
        if (id == ZE_PROP_FONTNAME)
            Ze_Component::SetFontName(value);
        else if (id == ZE_PROP_FONTSIZE)
            Ze_Component::SetFontSize(value);
        else
            (void)Ze_Component::SetFont(value);
        if (showing) {
            ApplyFont();
            Refresh(0);
        }
        return {};
    case ZE_PROP_CONTENTS: {
        // A by-id failure would hand the id to the base, which knows no
        // contents: the codes go to the error path instead.
        Ze_WString text = value.ToString();
        ZeControlReport(*this, SetContents(text));
        return {};
    }
    default: return Ze_Result(-1);
    }
}

Ze_Result Ze_Radio::GetPropertyById(int id, const Ze_VariantList*, Ze_Variant& out) {
    switch (id) {
    case ZE_PROP_VALUE: out = m_value; break;
    case ZE_PROP_INDEX: out = Ze_Variant(m_index); break;
    case kInnerDataset: out = Ze_Variant(m_innerDataset); break;
    case kCodeColumn: out = Ze_Variant(m_codeColumn); break;
    case kDataColumn: out = Ze_Variant(m_dataColumn); break;
    case kColumnCount: out = Ze_Variant(m_columnCount); break;
    case kAppearance: out = Ze_Variant(m_appearance); break;
    case ZE_PROP_ALIGN: out = Ze_Variant(m_align == kLeft ? u"LEFT" : u"RIGHT"); break;
    case ZE_PROP_LEFT: out = Ze_Variant(GetLeft()); break;
    case ZE_PROP_TOP: out = Ze_Variant(GetTop()); break;
    case ZE_PROP_RIGHT: out = Ze_Variant(GetRight()); break;
    case ZE_PROP_BOTTOM: out = Ze_Variant(GetBottom()); break;
    // Width and height are worked out from the edges on each call: a left of 10 and a right of 110
    // give 100.
    case ZE_PROP_WIDTH: out = Ze_Variant(GetRight() - GetLeft()); break;
    case ZE_PROP_HEIGHT: out = Ze_Variant(GetBottom() - GetTop()); break;
    case ZE_PROP_CONTENTS: {
        Ze_WString text;
        // `out` is set even when saving failed. The caller then has whatever text there is
        // together with the error.
        const Ze_Result saved = GetContents(text);
        out = Ze_Variant(text);
        return saved;
    }
    default: return Ze_Result(-1);
    }
    return {};
}

// The argument check shared by GetRadioProp and SetRadioProp. `item` stays null on every failure,
// and the callers test that instead of the result. `argc` must be at least 2, as the name is read
// from the second argument.
Ze_Result Ze_Radio::RadioProp(const Ze_VariantList* args, int argc, Ze_RadioItemNative*& item, Ze_WString& name) {
    item = nullptr;
    if (args == nullptr || args->Count() < argc || !HasContents())
        return Ze_Result(ze_ErrArgumentCount);
    // Positions count from 0, so with three items 0 to 2 are accepted, while -1 and 3 fail.
    const int position = args->GetItem(0)->ToInteger();
    if (position < 0 || position >= ItemCount())
        return Ze_Result(-1);
    item = m_items[static_cast<std::size_t>(position)].get();
    name = args->GetItem(1)->ToString();
    return {};
}

Ze_Result Ze_Radio::CallMethodById(int id, const Ze_VariantList* args, Ze_Variant* ret) {
    Ze_RadioItemNative* item = nullptr;
    Ze_WString name;
    switch (id) {
    case kFocusItem:
        // The remembered item may be none or lie outside the present list, hence the range check.
        // In that case, or before the component is live, the call does nothing and still succeeds.
        if (IsInit() == 0 && m_focusedItem >= 0 && m_focusedItem < ItemCount())
            m_items[static_cast<std::size_t>(m_focusedItem)]->SetFocus();
        return {};
    case kGetRadioProp: {
        const Ze_Result asked = RadioProp(args, 2, item, name);
        if (item == nullptr)
            return asked;
        const Ze_RadioItemData& data = item->data;
        // A name that matches nothing below leaves this empty value as the answer, and the call
        // still succeeds.
        Ze_Variant value;
        if (name.CompareNoCase(u"Code") == 0)
            value = data.code;
        else if (name.CompareNoCase(u"Text") == 0)
            value = Ze_Variant(data.displayText);
        else if (name.CompareNoCase(u"Left") == 0)
            value = Ze_Variant(data.left);
        else if (name.CompareNoCase(u"Top") == 0)
            value = Ze_Variant(data.top);
        else if (name.CompareNoCase(u"Width") == 0)
            value = Ze_Variant(data.width);
        else if (name.CompareNoCase(u"Height") == 0)
            value = Ze_Variant(data.height);
        if (ret != nullptr)
            *ret = value;
        return {};
    }
    case kSetRadioProp: {
        const Ze_Result asked = RadioProp(args, 3, item, name);
        if (item == nullptr)
            return asked;
        // RadioProp was asked for three arguments, so the third is there once `item` is set.
        const Ze_Variant& value = *args->GetItem(2);
        Ze_RadioItemData& data = item->data;
        if (name.CompareNoCase(u"Code") == 0) {
            data.code = value;
        } else if (name.CompareNoCase(u"Text") == 0) {
            // Text reaches the item at once, while Code and the four measures are only stored in
            // its data.
            data.displayText = value.ToString();
            item->SetText(data.displayText);
        } else if (name.CompareNoCase(u"Left") == 0) {
            data.left = value.ToInteger();
        } else if (name.CompareNoCase(u"Top") == 0) {
            data.top = value.ToInteger();
        } else if (name.CompareNoCase(u"Width") == 0) {
            data.width = value.ToInteger();
        } else if (name.CompareNoCase(u"Height") == 0) {
            data.height = value.ToInteger();
        } else if (name.CompareNoCase(u"Redraw") == 0) {
            // Redraw puts the stored measures into effect, so a script can set several and move
            // the item once. Left 10 and Width 80, followed by a true Redraw, place it from 10 to
            // 90. Any other value skips the move and only invalidates, with 0.
            if (ZeControlBoolText(value) == 1) {
                item->Move({data.left, data.top, data.left + data.width, data.top + data.height});
                item->Invalidate(1);
            } else {
                item->Invalidate(0);
            }
        }
        return {};
    }
    default: return Ze_Result(ze_ByIdNotHandled);
    }
}
