// One arrow press of the spin: the value moves by the increment (held at
// Max going up and at Min going down), CanChange may refuse it, and the
// edit, the bound column and OnChanged follow. The old text is the one saved
// at the last focus change, first keystroke or creation.
#include "spin/spin.h"
#include "spin/spin_window.h"

void Ze_SpinWin32::OnStep(int delta) {
    const double current = m_spin.GetText().ToDouble();
    const double increment = m_spin.GetIncrement().ToDouble();
    double value = delta < 1 ? current - increment : current + increment;
    if (value >= m_spin.GetMax() && delta > 0)
        value = m_spin.GetMax();
    if (value <= m_spin.GetMin() && delta < 0)
        value = m_spin.GetMin();
    const Ze_WString text = m_spin.FormatValue(value);
    m_spin.StoreValueText(text);
    if (!m_container.SaveBoundText())
        return;
    const Ze_WString saved = m_spin.GetSavedText();
    const bool differs = saved.Compare(text.IsEmpty() ? u"" : static_cast<const char16_t*>(text)) != 0;
    if (!m_container.CanChange(text)) {
        if (differs)
            (void)m_spin.SetText(Ze_Variant(saved));
        return;
    }
    m_container.SetText(m_container.Shown(text));
    if (!m_container.ApplyChange(text) && differs)
        (void)m_spin.SetText(Ze_Variant(saved));
}
