// Ze_CheckBox: the two-state check box of a form. Its value (0 or 1) is its
// bound property: bound to a dataset column it writes the column when the
// user or a script changes it, and a change the column refuses is undone
// and reported to the form's OnError. The caption is kept here, not in the
// component base's text.
#pragma once

#include <memory>

#include "check_box/check_box_native.h"
#include "ze_componentimpl.h"

class Ze_CheckBox : public Ze_ComponentImpl<Ze_CheckBox> {
public:
    enum Align : int { kTextLeft = 0, kTextRight = 1 };

    Ze_CheckBox();
    ~Ze_CheckBox() override;

    Ze_Result OnDefaultProperty() override;
    Ze_Result SetText(const Ze_Variant& value) override;
    Ze_Result CreateNativeWindow(int controlId, osl::HWND& window) override;
    Ze_Result OnBeforeInit() override;
    Ze_Result SetPropertyById(int id, const Ze_VariantList* args, const Ze_Variant& value) override;
    Ze_Result GetPropertyById(int id, const Ze_VariantList* args, Ze_Variant& out) override;

    // ---- what the native part works from
    int GetAlign() const noexcept { return m_align; }
    int GetValue() const noexcept { return m_value; }
    const Ze_WString& GetCaption() const noexcept { return m_text; }
    // The user toggled the box to `checked`: the bound column is asked and
    // written, or the box goes back and OnError hears why.
    void OnUserClick(int checked);

private:
    bool IsLive() const noexcept { return IsInit() == 0 && m_native != nullptr; }
    // A write of Value from a script, a binding or a redraw. A refusal
    // keeps box and value and is reported to OnError; the writer is always
    // answered success.
    void WriteValue(const Ze_Variant& value);
    // Whether the bound column accepts an edit now; a refusal locks the
    // window and adds the refusal's code to `refused`.
    bool BoundColumnAccepts(Ze_Result& refused);
    // The bound column's value as 0/1 (1 without a value); false, with the
    // reason in `missing`, when the dataset or column is not there.
    bool BoundValue(int& value, Ze_Result& missing);

    std::unique_ptr<Ze_CheckBoxNative> m_native;
    int m_align = kTextRight;
    int m_value = 1;
    int m_editLock = 0;
    Ze_WString m_text;
    Ze_WString m_appearance;
};
