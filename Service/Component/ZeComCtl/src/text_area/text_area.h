// Ze_TextArea: the multi-line text input of a form, bound through its Text
// to a dataset column. Its text keeps CR LF line breaks. Scripts read the
// length, select, scroll, insert and delete text and ask for the caret's
// line; the script judges edits when the text area loses the focus
// (CanChange, OnChanged) and each typed character (OnChar). Window work is
// the native part's.
#pragma once

#include <memory>

#include "text_area/text_area_native.h"
#include "ze_componentimpl.h"

class Ze_TextArea : public Ze_ComponentImpl<Ze_TextArea> {
public:
    enum Align : int { kLeft = 0, kRight = 1, kCenter = 2 };
    // IME flags while ImeMode was never written: the IME is left alone.
    static constexpr int kImeUnset = -1;

    Ze_TextArea();
    ~Ze_TextArea() override;

    Ze_Result InitComponent() override;
    Ze_Result OnDefaultProperty() override;
    Ze_Result GetDefaultBorderValue(Ze_WString& border) override;
    Ze_Result CreateNativeWindow(int controlId, osl::HWND& window) override;
    Ze_Result OnAfterCreate() override { return {}; }
    Ze_Result SetPropertyById(int id, const Ze_VariantList* args, const Ze_Variant& value) override;
    Ze_Result GetPropertyById(int id, const Ze_VariantList* args, Ze_Variant& out) override;
    Ze_Result CallMethodById(int id, const Ze_VariantList* args, Ze_Variant* ret) override;

    // ---- what the native part works from
    int GetReadonly() const noexcept { return m_readonly; }
    int GetHScroll() const noexcept { return m_hScroll; }
    int GetVScroll() const noexcept { return m_vScroll; }
    int GetAlign() const noexcept { return m_align; }
    int GetInputPanel() const noexcept { return m_inputPanel; }
    int GetImeFlags() const noexcept { return m_imeFlags; }
    int GetMaxLength() const noexcept { return m_maxLength; }
    // The text before the current edit: CanChange's first argument and
    // what a refused change restores.
    Ze_WString& OldText() noexcept { return m_oldText; }
    // A text the window already shows becomes the component's text, with
    // no binding write and no event.
    void TakeShownText(const Ze_WString& text) { TakeWindowText(text); }

private:
    bool IsLive() const noexcept { return IsInit() == 0 && m_native != nullptr; }
    Ze_Result InsertText(const Ze_VariantList* args);

    std::unique_ptr<Ze_TextAreaNative> m_native;
    int m_readonly = 0;
    int m_hScroll = 0;
    int m_vScroll = 0;
    Ze_WString m_oldText;
    int m_align = kLeft;
    int m_inputPanel = 1;
    int m_imeFlags = kImeUnset;
    Ze_WString m_imeModeText;
    int m_maxLength = 0;
};
