// The image component: its tables, the default step, its own properties
// and methods, the picture name (an image-list image at once, a file by
// download), the caption and the finished download.
#include "image.h"

#include <iterator>

#include "control_text.h"
#include "image_win32.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/paint.h"
#include "windowless_move.h"
#include "ze_commparam.h"
#include "ze_component_codes.h"
#include "ze_component_rows.h"
#include "ze_context.h"
#include "ze_flag_text.h"

namespace {
// These numbers tie a row of kProperties to its case in SetPropertyById and GetPropertyById. Both
// switches mix them with the ZE_PROP_ codes, so a new value must differ from those codes as well
// as from its neighbours here.
enum ImagePropertyId : int {
    kImageIdProp = 0,
    kStaticProp = 1,
    kRepeatCountProp = 2,
    kLeftMarginProp = 3,
    kVAlignProp = 5
};
// Each value stands in a row of kMethods and again as a case in CallMethodById; a method added to
// one has to be added to the other.
enum ImageMethodId : int {
    kRepeatStart = 1,
    kRepeatStop = 2,
    kMoveViewer = 3,
    kGetPosition = 4,
    kGetImageSize = 5,
    kSetImageSizeToPercent = 6,
};
constexpr int kOnLoadCompleted = 3;
// The picture file could not be loaded: the path and the component id.
constexpr int kErrImageLoad = static_cast<int>(0x83b03056);

// clang-format off
constexpr tag_ZE_PROPINFO kProperties[] = {
    ze_rows::kId,
    ze_rows::kLeft,
    ze_rows::kTop,
    ze_rows::kRight,
    ze_rows::kBottom,
    ze_rows::kWidth,
    ze_rows::kHeight,
    ze_rows::kVisible,
    ze_rows::kEnable,
    {kImageIdProp, u"ImageID", 1, 0, 0, 3, u"", u"", 0, u"IMAGEID Property"},
    {ZE_PROP_BORDER, u"Border", -1, 0, 0, 15, u"None,Flat,Sunken,Raised,Default", u"NONE", 0, u"BORDER Property"},
    ze_rows::kBindDataset,
    ze_rows::kColumn,
    ze_rows::kRedraw,
    {kStaticProp, u"Static", -1, 0, 0, 2, u"", u"TRUE", 0, u"STATIC Property"},
    {kRepeatCountProp, u"Repeatcnt", -1, 0, 0, 0, u"", u"1", 0, u"RepeatCount Property"},
    {ZE_PROP_CURSOR, u"Cursor", -1, 0, 0, 15,
     u"APPSTARTING,ARROW,CROSS,HAND,HELP,IBEAM,ICON,NO,SIZE,SIZEALL,SIZENESW,SIZENS,SIZENWSE,SIZEWE,UPARROW,WAIT",
     u"ARROW", 0, u"Cursor Property"},
    {ZE_PROP_TEXT, u"Text", -1, 0, 0, 1, u"", u"", 0, u"TEXT Property"},
    ze_rows::kFontName,
    ze_rows::kFontSize,
    ze_rows::kFont,
    ze_rows::kDisplayFontName,
    ze_rows::kDisplayFontSize,
    {kLeftMarginProp, u"LeftMargin", -1, 0, 0, 0, u"", u"0", 0, u"LeftMargin Property"},
    ze_rows::kColor,
    ze_rows::kDisableBkColor,
    {ZE_PROP_STRETCH, u"Stretch", -1, 0, 0, 2, u"", u"FALSE", 0, u"STRETCH Property"},
    ze_rows::kToolTipText,
    {ZE_PROP_ALIGN, u"Align", -1, 0, 0, 15, u"Left,Center,Right", u"LEFT", 0, u"ALIGN Property"},
    {kVAlignProp, u"VAlign", -1, 0, 0, 15, u"Top,Middle,Bottom", u"TOP", 0, u"VALIGN Property"},
};

// The third field of the component's own rows is the argument count: MoveViewer has 2 and
// SetImageSizeToPercent has 1, the same numbers CallMethodById tests for before it reads the
// arguments.
constexpr tag_ZE_DATAINFO kMethods[] = {
    ze_rows::kMoveWindow,
    {kRepeatStart, u"RepeatStart", 0, 0, u"RepeatStart()"},
    {kRepeatStop, u"RepeatStop", 0, 0, u"RepeatStop()"},
    ze_rows::kIsComposite,
    {kMoveViewer, u"MoveViewer", 2, 0, u"MoveViewer(nLeft,nTop)"},
    {kGetPosition, u"GetPosition", 0, 2, u"GetPosition()"},
    {kGetImageSize, u"GetImageSize", 0, 2, u"GetImageSize()"},
    {kSetImageSizeToPercent, u"SetImageSizeToPercent", 1, 0, u"SetImageSizeToPercent(nPercent)"},
};

constexpr tag_ZE_EVENTINFO kEvents[] = {
    {ZE_EVENT_ONCLICK, u"OnClick", -1, 0, 3, u"OnClick(obj,nX,nY)"},
    ze_rows::kOnFocus,
    ze_rows::kOnKillFocus,
    {ZE_EVENT_ONMOUSEDOWN, u"OnMouseDown", -1, 0, 0, u"OnMouseDown(obj,nButton,nX,nY)"},
    {ZE_EVENT_ONMOUSEUP, u"OnMouseUp", -1, 0, 0, u"OnMouseUp(obj,nButton,nX,nY)"},
    ze_rows::kOnMouseOver,
    ze_rows::kOnMouseOut,
    ze_rows::kOnKeyDown,
    ze_rows::kOnRButtonDown,
    {kOnLoadCompleted, u"OnLoadCompleted", -1, 0, 0, u"OnLoadCompleted(obj)"},
};
// clang-format on

constexpr int kLeftFormat = 0;
constexpr int kCenterFormat = 1;  // DT_CENTER
constexpr int kRightFormat = 2;   // DT_RIGHT

bool Same(const Ze_WString& text, const char16_t* word) {
    return text.CompareNoCase(word) == 0;
}

// Case is ignored and the whole text has to match: "true" and "1" give true, while an empty text,
// "yes" or "-1" give false.
bool IsTrueText(const Ze_WString& text) {
    return Same(text, u"TRUE") || Same(text, u"1");
}

// A null list counts as zero arguments, so comparing the count with a nonzero number also rules
// out null.
int ArgumentCount(const Ze_VariantList* args) {
    return args != nullptr ? args->Count() : 0;
}

// The list itself must not be null, which callers establish by checking ArgumentCount first. An
// item that comes back null reads as 0.
int IntegerArgument(const Ze_VariantList* args, int index) {
    const Ze_Variant* value = args->GetItem(index);
    return value != nullptr ? value->ToInteger() : 0;
}

// The prefix is matched without regard to case: "EXPR:a" passes, "expr" with its four characters
// does not. A bare "expr:" passes too and leaves an empty expression.
bool StartsWithExpr(const Ze_WString& text) {
    return text.GetLength() >= 5 && text.Left(5).CompareNoCase(u"expr:") == 0;
}
}  // namespace

// The row counts come from the arrays themselves, so a new row needs no number changed here. The
// tables are constants at namespace scope, so the pointers handed over stay valid as long as the
// component lives.
Ze_Image::Ze_Image() {
    InitComponentData(kProperties, static_cast<int>(std::size(kProperties)), kMethods,
                      static_cast<int>(std::size(kMethods)), kEvents, static_cast<int>(std::size(kEvents)));
}

// The bitmap is given back through the context, which is still reachable here because the base
// part is destroyed later. The window object was built with a pointer to this component, so it
// goes before the other members do.
Ze_Image::~Ze_Image() {
    ReleaseListBitmap();
    m_window.reset();
}

Ze_Result Ze_Image::OnDefaultProperty() {
    // -1 means that Static has not been chosen yet. SetPropertyById accepts a first write in that
    // state, and CreateNativeWindow treats it as static.
    m_static = -1;
    m_kind = kListImage;
    m_repeatCount = 1;
    m_offsetX = 0;
    m_offsetY = 0;
    m_leftMargin = -1;
    m_stretch = 0;
    m_ready = 0;
    // The bitmap has to be released through the context before a new name is set; resetting the
    // kind and the name alone would leave it allocated.
    ReleaseListBitmap();
    m_captionExpr.SetExpr(u"");
    m_imageExpr.SetExpr(u"");
    m_imageId = Ze_WString();
    m_cursor = Ze_WString();
    m_caption = Ze_WString();
    m_horizontal = kCenterFormat;
    m_vertical = kMiddle;
    m_alignText = u"Center";
    m_valignText = u"Middle";
    SetBorder(Ze_Variant(u"NONE"));
    return {};
}

Ze_Result Ze_Image::GetDefaultBorderValue(Ze_WString& border) {
    border = u"NONE";
    return {};
}

Ze_Result Ze_Image::OnDraw(osl::HDC hdc, int x, int y) {
    // m_ready is 0 from the moment a new name is taken until its picture is there, so nothing is
    // drawn during a download.
    if (m_window != nullptr && m_ready != 0 && GetRedraw() != 0)
        m_window->Draw(hdc, x, y);
    return {};
}

// The component's rectangle shifted back by the offsets, with its size unchanged: left 10 and
// right 110 with m_offsetX 4 give 6 and 106.
osl::RECT Ze_Image::GetRelateRect() {
    osl::RECT rect = GetRect();
    rect.left -= m_offsetX;
    rect.right -= m_offsetX;
    rect.top -= m_offsetY;
    rect.bottom -= m_offsetY;
    return rect;
}

// A static image has its old and new areas handled by the shared helper and is done. Otherwise the
// area from GetRelateRect is invalidated in the parent, with erasing, before the window itself is
// moved.
void Ze_Image::MoveWindow(const osl::RECT& newRect, const osl::RECT& oldRect) {
    if (IsStatic()) {
        ZeInvalidateMovedComponent(*this, oldRect, newRect);
        return;
    }
    const osl::HWND parent = GetParentWnd();
    const osl::RECT shown = GetRelateRect();
    if (parent != nullptr)
        osl::InvalidateRect(parent, &shown, 1);
    if (m_window != nullptr)
        m_window->Move(newRect);
}

Ze_Result Ze_Image::CreateNativeWindow(int controlId, osl::HWND& window) {
    // Both 1 and the undecided -1 lead to the windowless style and settle at 1; an explicit false
    // is what gives the component a window of its own. The style is set before Create runs.
    if (m_static != 0) {
        m_static = 1;
        (void)SetComponentStyle(ZE_COMSTYLE_WINDOWLESS);
    } else {
        (void)SetComponentStyle(ZE_COMSTYLE_WINDOW);
    }
    m_window = std::make_unique<Ze_ImageWin32>(this);
    window = m_window->Create(GetRect(), GetParentWnd(), controlId);
    // SetImageId does not start a download while the component is initialising, so a file name set
    // in that phase is fetched here, once m_window exists to take the bytes in OnLoadScript.
    if (m_kind == kFileImage && !m_imageId.IsEmpty())
        StartDownload();
    return {};
}

Ze_Result Ze_Image::DestroyNativeWindow() {
    ReleaseListBitmap();
    return {};
}

void Ze_Image::Repaint(int erase) {
    Refresh(erase);
}

// A name is a file when at least one character follows its last dot. "logo.png" has the dot at 4
// and length 8, so 5 < 8 makes it a file; "logo." has length 5 and, like "logo" or an empty name,
// stays an image-list name.
int Ze_Image::KindOf(const Ze_WString& imageId) {
    const int dot = imageId.ReverseFind(u'.');
    if (dot < 0 || dot + 1 >= imageId.GetLength())
        return kListImage;
    return kFileImage;
}

void Ze_Image::ReleaseListBitmap() {
    if (m_listBitmap == nullptr)
        return;
    if (GetContext() != nullptr)
        GetContext()->DestroyBitmap(m_listBitmap);
    // The pointer is cleared even when there was no context to destroy it with, so a repeated call
    // returns at the top and cannot destroy the same bitmap twice.
    m_listBitmap = nullptr;
}

// Returns true when the text carries the "expr:" prefix, with the evaluated result in value. For
// "expr: a+b " the stored expression is "a+b". With plain text value is left untouched and false
// is returned, so the caller keeps the text it has.
bool Ze_Image::TakeExpression(const Ze_WString& text, Ze_Expr& expr, Ze_WString& value) {
    if (!StartsWithExpr(text)) {
        // Plain text clears the expression of an earlier write; otherwise the bound-row evaluation
        // in SetImageId and SetCaption would go on using it and override the new text.
        expr.SetExpr(u"");
        return false;
    }
    Ze_WString rest = text.Mid(5);
    rest.Trim();
    expr.SetExpr(rest);
    Ze_Variant result;
    // Without a context the result stays an empty variant, and value becomes that variant's text.
    if (GetContext() != nullptr)
        (void)GetContext()->Evaluate(expr, result);
    value = result.ToString();
    return true;
}

// The name is settled in stages: the text as written, then the result of its expression, then the
// value on the bound row, each replacing the one before. What follows works on the final name, and
// m_imageId no longer holds the "expr:" source.
Ze_Result Ze_Image::SetImageId(const Ze_Variant& value) {
    m_imageId = value.ToString();
    Ze_WString evaluated;
    if (TakeExpression(m_imageId, m_imageExpr, evaluated))
        m_imageId = evaluated;
    Ze_Variant bound;
    if (ZeControlEvaluateOnBoundRow(*this, m_imageExpr, bound)) {
        m_imageId = bound.ToString();
        // An empty or null field is shown as no text at all, whatever ToString makes of it.
        const bool blank = bound.vt == ZE_VT_EMPTY || bound.vt == ZE_VT_NULL;
        const Ze_WString shown = blank ? Ze_WString() : bound.ToString();
        // The window text is written, and a repaint asked for, when the text really differs.
        if (shown.Compare(GetText().IsEmpty() ? u"" : static_cast<const char16_t*>(GetText())) != 0) {
            TakeWindowText(shown);
            if (GetRedraw() != 0)
                Repaint(1);
        }
    }
    // The kind must be worked out after the expressions, since the source text can contain a dot
    // that the resulting name lacks, or the other way round.
    m_kind = KindOf(m_imageId);
    if (m_window != nullptr && RepaintAllowed()) {
        m_window->StopRepeat();
        if (IsStatic())
            Repaint(1);
    }
    if (m_imageId.IsEmpty())
        return {};
    // From here OnDraw skips the picture. An image-list name sets the flag again a few lines
    // below; a file name leaves it at 0 until OnLoadScript has decoded the reply.
    m_ready = 0;
    if (m_kind == kListImage) {
        // The previous bitmap is released first, because the assignment below would overwrite the
        // only pointer this class keeps to it.
        ReleaseListBitmap();
        if (GetContext() != nullptr)
            m_listBitmap = GetContext()->CreateBitmap(m_imageId);
        m_ready = 1;
        if (RepaintAllowed())
            Repaint(1);
    } else if (IsInit() == 0) {
        // During initialisation this is skipped, and CreateNativeWindow starts the download
        // instead.
        StartDownload();
    }
    return {};
}

void Ze_Image::StartDownload() {
    Ze_Context* context = GetContext();
    if (context == nullptr)
        return;
    // The picture asked for before is superseded: its reply is not shown.
    context->DropLoadsOf(this);
    // A download that cannot start is reported rather than leaving the
    // image silently empty; the write itself still succeeds.
    Ze_Result started = context->AddScriptLoader(this, m_imageId, Ze_WString(u"User"));
    if (started.GetLastCode() < 0)
        FireOnError(started);
}

// The caption goes through the same stages as the image name: plain text, expression result,
// bound-row value. A bound value is passed on as window text and returns early; the other cases
// end in a repaint if one is allowed.
Ze_Result Ze_Image::SetCaption(const Ze_Variant& value) {
    m_caption = value.ToString();
    Ze_WString evaluated;
    if (TakeExpression(m_caption, m_captionExpr, evaluated))
        m_caption = evaluated;
    Ze_Variant bound;
    if (ZeControlEvaluateOnBoundRow(*this, m_captionExpr, bound)) {
        m_caption = bound.ToString();
        TakeWindowText(m_caption);
        return {};
    }
    if (RepaintAllowed())
        Repaint(1);
    return {};
}

// A recognised word is stored in the caller's spelling, so "center" reads back as "center".
// Anything else, an empty text included, falls back to left and reads back as "Left".
void Ze_Image::SetAlign(const Ze_WString& text) {
    if (Same(text, u"CENTER")) {
        m_horizontal = kCenterFormat;
        m_alignText = text;
    } else if (Same(text, u"RIGHT")) {
        m_horizontal = kRightFormat;
        m_alignText = text;
    } else if (Same(text, u"VCENTER")) {
        // This one word sets both directions: Align reads back as written, while VAlign changes to
        // "Middle". A VAlign written afterwards still overrides the vertical part.
        m_horizontal = kCenterFormat;
        m_vertical = kMiddle;
        m_valignText = u"Middle";
        m_alignText = text;
    } else {
        m_horizontal = kLeftFormat;
        m_alignText = u"Left";
    }
}

// Works like SetAlign for the vertical direction, with "Top" as the fallback for unknown words.
void Ze_Image::SetVAlign(const Ze_WString& text) {
    if (Same(text, u"MIDDLE")) {
        m_vertical = kMiddle;
        m_valignText = text;
    } else if (Same(text, u"BOTTOM")) {
        m_vertical = kBottom;
        m_valignText = text;
    } else {
        m_vertical = kTop;
        m_valignText = u"Top";
    }
}

Ze_Result Ze_Image::SetPropertyById(int id, const Ze_VariantList*, const Ze_Variant& value) {
    const Ze_WString text = value.ToString();
    switch (id) {
    case kImageIdProp: return SetImageId(value);
    case kStaticProp:
        // At run time the first write decides and later ones are ignored without an error, because
        // the window style is chosen from this value. At design time it can be changed again and
        // again.
        if (m_static == -1 || IsDesignTime() != 0)
            m_static = IsTrueText(text) ? 1 : 0;
        return {};
    case kRepeatCountProp:
        // Writing the value already held does nothing, so the window is not told again.
        if (value.ToInteger() != m_repeatCount) {
            m_repeatCount = value.ToInteger();
            if (m_window != nullptr)
                m_window->SetRepeatCount(m_repeatCount);
        }
        return {};
    case kLeftMarginProp:
        if (value.ToInteger() != m_leftMargin) {
            m_leftMargin = value.ToInteger();
            if (RepaintAllowed())
                Repaint(1);
        }
        return {};
    case kVAlignProp:
        SetVAlign(text);
        if (GetRedraw() != 0)
            Repaint(0);
        return {};
    case ZE_PROP_ALIGN:
        SetAlign(text);
        if (GetRedraw() != 0)
            Repaint(0);
        return {};
    case ZE_PROP_TEXT: return SetCaption(value);
    case ZE_PROP_STRETCH: {
        const int stretch = IsTrueText(text) ? 1 : 0;
        if (stretch != m_stretch) {
            m_stretch = stretch;
            if (RepaintAllowed())
                Repaint(1);
        }
        return {};
    }
    case ZE_PROP_CURSOR:
        // Cursor names that differ only in case count as the same, and the stored spelling then
        // stays. During initialisation a new name is only remembered, not passed to the window.
        if (text.CompareNoCase(m_cursor.IsEmpty() ? u"" : static_cast<const char16_t*>(m_cursor)) != 0) {
            m_cursor = text;
            if (IsInit() == 0 && m_window != nullptr)
                m_window->SetCursor(m_cursor);
        }
        return {};
    default: return Ze_Result(-1);
    }
}

Ze_Result Ze_Image::GetPropertyById(int id, const Ze_VariantList*, Ze_Variant& out) {
    switch (id) {
    case kImageIdProp: out = Ze_Variant(m_imageId); break;
    // The undecided -1 reads as 1, which is also what CreateNativeWindow turns it into.
    case kStaticProp: out = Ze_Variant(m_static != 0 ? 1 : 0); break;
    case kRepeatCountProp: out = Ze_Variant(m_repeatCount); break;
    case kLeftMarginProp: out = Ze_Variant(m_leftMargin); break;
    case kVAlignProp: out = Ze_Variant(m_valignText); break;
    case ZE_PROP_ALIGN: out = Ze_Variant(m_alignText); break;
    // This is the evaluated caption, since SetCaption replaces the "expr:" source with its result.
    case ZE_PROP_TEXT: out = Ze_Variant(m_caption); break;
    case ZE_PROP_STRETCH: out = Ze_Variant(m_stretch); break;
    case ZE_PROP_CURSOR: out = Ze_Variant(m_cursor); break;
    default: return Ze_Result(-1);
    }
    return {};
}

Ze_Result Ze_Image::CallMethodById(int id, const Ze_VariantList* args, Ze_Variant* ret) {
    Ze_Variant scratch;
    // Callers may pass no place for the result; the scratch variant then takes it, so the cases
    // below can write to out without testing.
    Ze_Variant& out = ret != nullptr ? *ret : scratch;
    switch (id) {
    case kRepeatStart:
        if (m_window == nullptr)
            return {};
        if (IsStatic()) {
            m_window->ResetViewer();
            Repaint(1);
        } else {
            m_window->Invalidate(1);
        }
        return {};
    case kRepeatStop: return {};
    case kMoveViewer:
        // The count is tested before the window, so a wrong call is an error even when no window
        // exists. With the right count and no window the call succeeds and does nothing.
        if (ArgumentCount(args) != 2)
            return Ze_Result(ze_ErrArgumentCount);
        if (m_window != nullptr)
            m_window->MoveViewer(IntegerArgument(args, 0), IntegerArgument(args, 1));
        return {};
    case kGetPosition:
        // Without a window the result is left as the caller passed it, and the call still
        // succeeds.
        if (m_window != nullptr)
            out = m_window->GetPosition();
        return {};
    case kGetImageSize:
        if (m_window != nullptr)
            out = m_window->GetImageSize();
        return {};
    case kSetImageSizeToPercent:
        if (ArgumentCount(args) != 1)
            return Ze_Result(ze_ErrArgumentCount);
        if (m_window != nullptr)
            (void)m_window->SetImageSizeToPercent(IntegerArgument(args, 0));
        return {};
    default: return Ze_Result(ze_ByIdNotHandled);
    }
}

// The picture is decoded from the reply's bytes, which hold it whether or
// not the reply was written to a cache file: with caching off no file is
// written, and a cache file left by an earlier run would show an old
// picture.
void Ze_Image::OnLoadScript(Ze_CommParam* request) {
    Ze_Context* context = GetContext();
    // The tests run from left to right, so the cache step is reached only with a request and a
    // context. Any answer other than 1 ends the handling here, before the picture shown so far is
    // touched.
    if (request == nullptr || context == nullptr || request->WriteCacheFile() != 1)
        return;
    // Cleared before the bytes are loaded, so that a reply without a picture leaves the component
    // in the state where OnDraw paints nothing.
    m_ready = 0;
    if (m_window != nullptr)
        m_window->LoadBytes(request->reply.GetPtr(0), request->reply.GetLength());
    // Bytes that hold no picture are reported as a file that cannot be
    // loaded: the image stays empty and nothing says it loaded.
    if (m_window == nullptr || !m_window->HasPicture()) {
        // The message names the cache file if there is a path for it, and otherwise the address
        // put together from scheme and url.
        Ze_WString where = context->GetCacheFilePath(request);
        if (where.IsEmpty())
            where = request->scheme + u"://" + request->url;
        request->result.AddMsg(kErrImageLoad, where, GetComponentId());
        return;
    }
    // The flag has to be set before the repaint below, as OnDraw paints nothing while it is 0.
    m_ready = 1;
    m_window->ResetViewer();
    if (GetRedraw() != 0)
        Repaint(1);
    // The event comes last, so a handler that asks for GetImageSize or GetPosition finds the new
    // picture loaded and the viewer reset. A handler that fails is reported through FireOnError,
    // and the picture stays.
    Ze_Result fired = FireEvent(kOnLoadCompleted, nullptr, nullptr);
    if (fired.GetLastCode() < 0)
        FireOnError(fired);
}
