// Ze_FontInfo: a font description passed by value (face name, size in
// points and four style flags) with the text form that scripts, form
// definitions and the application definition write, such as
// "Arial,9,Bold,Underline". A face "Default" and a size -1 mean "not set":
// such parts are inherited (from the form, then from the application).
#pragma once

#include "ze_string.h"

class Ze_FontInfo {
public:
    Ze_FontInfo();
    Ze_FontInfo(const Ze_FontInfo&) = default;
    Ze_FontInfo& operator=(const Ze_FontInfo&) = default;
    virtual ~Ze_FontInfo();

    // Copies name, size and the four styles.
    void Set(const Ze_FontInfo& other);
    // Fills what this info leaves unset from other: the name when this one
    // is "Default" (any case) and other's is not, the size when this one is
    // -1 and other's is not. Styles stay; a null other does nothing.
    void ChangeSettedValue(const Ze_FontInfo* other);

    // "name,size" followed by ",Bold", ",Italic", ",Underline", ",StrikeOut"
    // for each style set; "Default,-1" for a new info.
    Ze_WString GetStr() const;
    // Parses the text form into this info. Returns 1 when the text has at
    // least one item, 0 for an empty or null text; changed is 1 when the info
    // took a new value, else 0.
    int SetStr(const char16_t* text, int& changed);

    // Names without regard to case, then size, bold, underline, strikeout
    // and italic; 0 when equal.
    int Compare(const Ze_FontInfo& other) const;
    // 1 when nothing is set: name "Default", size -1, no style.
    int IsDefault() const;
    // 1 when both name and size are set.
    int IsSetted() const;
    // 1 when the face name is set: not "Default" in any letter case.
    int IsNameSet() const;

    const Ze_WString& GetName() const noexcept { return m_name; }
    void SetName(const Ze_WString& name) { m_name = name; }
    int GetSize() const noexcept { return m_size; }
    void SetSize(int size) noexcept { m_size = size; }
    int IsBold() const noexcept { return m_bold; }
    int IsUnderline() const noexcept { return m_underline; }
    int IsStrikeOut() const noexcept { return m_strikeout; }
    int IsItalic() const noexcept { return m_italic; }
    void SetBold(int on) noexcept { m_bold = on; }
    void SetUnderline(int on) noexcept { m_underline = on; }
    void SetStrikeOut(int on) noexcept { m_strikeout = on; }
    void SetItalic(int on) noexcept { m_italic = on; }

private:
    Ze_WString m_name;
    int m_size = -1;
    int m_bold = 0;
    int m_underline = 0;
    int m_strikeout = 0;
    int m_italic = 0;
};
