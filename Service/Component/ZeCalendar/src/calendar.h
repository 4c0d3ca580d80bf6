// Ze_Calendar: the date field of forms, a drop-down date picker or, with
// MonthOnly, a month calendar. Its value is a text of eight digits (year,
// month, day); bound to a column it asks before it changes and writes the
// new value back. Window work goes to its native part, which calls back
// for the calendar's state, its text path and its events.
#pragma once

#include <memory>
#include <vector>

#include "calendar_native.h"
#include "ze_componentimpl.h"

// Which of the calendar's own colours.
enum Ze_CalendarColor : int {
    ZE_CALENDAR_MONTHBK = 0,
    ZE_CALENDAR_TEXT = 1,
    ZE_CALENDAR_TITLEBK = 2,
    ZE_CALENDAR_TITLETEXT = 3,
    ZE_CALENDAR_TRAILINGTEXT = 4,
};

inline constexpr int ze_CalendarEventCloseUp = 0;
inline constexpr int ze_CalendarEventDropDown = 1;
inline constexpr int ze_ErrCalendarDateFormat = static_cast<int>(0x83b01044);
// A Text or Value write that names no date (argument: the component's id).
inline constexpr int ze_ErrCalendarText = static_cast<int>(0x83b01029);

class Ze_Calendar : public Ze_ComponentImpl<Ze_Calendar> {
public:
    Ze_Calendar();
    ~Ze_Calendar() override;

    // Dateformat by name keeps its own refusal (0x83b01044); everything
    // else goes through the template.
    Ze_Result SetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                          const Ze_Variant& value) override;
    Ze_Result OnDefaultProperty() override;
    // The text-property path of Text and Value writes.
    Ze_Result SetText(const Ze_Variant& value) override;
    Ze_Result CreateNativeWindow(int controlId, osl::HWND& window) override;
    Ze_Result DestroyNativeWindow() override;
    Ze_Result SetPropertyById(int id, const Ze_VariantList* args, const Ze_Variant& value) override;
    Ze_Result GetPropertyById(int id, const Ze_VariantList* args, Ze_Variant& out) override;
    Ze_Result CallMethodById(int id, const Ze_VariantList* args, Ze_Variant* ret) override;

    // ---- what the native part works from
    const Ze_WString& GetValueText() const noexcept { return m_valueText; }
    void StoreValueText(const Ze_WString& text) { m_valueText = text; }
    int GetColor(Ze_CalendarColor which) const noexcept { return m_colors[which]; }
    int GetSpinStyle() const noexcept { return m_spinStyle; }
    int GetMonthOnly() const noexcept { return m_monthOnly; }
    int GetRightAligned() const noexcept { return m_rightAligned; }
    const Ze_WString& GetDateFormat() const noexcept { return m_dateFormat; }
    const std::vector<Ze_WString>& GetSelectedDates() const noexcept { return m_selDates; }
    bool IsBound() const;
    // Asks the bound column whether the value may change: on refusal the
    // window is locked (disabled) until an edit is allowed again, and with
    // addRefusal 0x83b01017 joins the answer.
    Ze_Result AskToEdit(bool addRefusal);
    // Writes the value into the bound column, then fires the event with
    // `args`; a failure of either is the answer.
    Ze_Result WriteBackAndFire(const Ze_Variant& value, int eventId, Ze_VariantList& args);

private:
    Ze_Result WriteDateFormat(const Ze_Variant& value);
    void WriteColor(Ze_CalendarColor which, const Ze_Variant& value);
    void WriteSelectedDates(const Ze_Variant& value);
    void LockEdit();
    void UnlockEdit();

    std::unique_ptr<Ze_CalendarNative> m_native;
    int m_colors[5] = {-1, -1, -1, -1, -1};
    int m_spinStyle = 0;
    int m_editLocked = 1;
    int m_monthOnly = 0;
    int m_rightAligned = 0;
    Ze_WString m_dateFormat;
    Ze_WString m_valueText;
    Ze_WString m_selDateText;
    std::vector<Ze_WString> m_selDates;
    Ze_WString m_nullValue;
};
