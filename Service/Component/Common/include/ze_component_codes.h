// Result codes that the component base and the form component report. The
// texts live in the class library's message table.
#pragma once

inline constexpr int ze_ErrActionNameNull = static_cast<int>(0x83b01001);
inline constexpr int ze_ErrNoMethod = static_cast<int>(0x83b01003);
inline constexpr int ze_ErrNoProperty = static_cast<int>(0x83b01004);
inline constexpr int ze_ErrNoEvent = static_cast<int>(0x83b01005);
inline constexpr int ze_ErrNoBindProperty = static_cast<int>(0x83b01006);
inline constexpr int ze_ErrPropertyValueNull = static_cast<int>(0x83b01007);
inline constexpr int ze_ErrArgumentCount = static_cast<int>(0x83b01008);
inline constexpr int ze_ErrNotComponent = static_cast<int>(0x83b01010);
inline constexpr int ze_ErrCantChangeValue = static_cast<int>(0x83b01017);
inline constexpr int ze_ErrComponentIdNull = static_cast<int>(0x83b01018);
inline constexpr int ze_ErrDestroyComponent = static_cast<int>(0x83b01022);
inline constexpr int ze_ErrMethodCall = static_cast<int>(0x83b01025);
inline constexpr int ze_ErrDatasetNoRows = static_cast<int>(0x83b01027);
inline constexpr int ze_ErrDatasetNoColumns = static_cast<int>(0x83b01028);
inline constexpr int ze_ErrSetValue = static_cast<int>(0x83b01030);
inline constexpr int ze_ErrNoDataset = static_cast<int>(0x83b01105);
inline constexpr int ze_ErrNoColumn = static_cast<int>(0x83b01109);
// Text typed into a bound control (an entry field, an editable combo, a
// grid cell's editor) that its record never took: the record went, or a
// write of the same cell replaced it. Told with the dataset, the row, the
// column, the record's text and the typed one.
inline constexpr int ze_ErrTypedTextLost = static_cast<int>(0x83b01106);
inline constexpr int ze_ErrFireEvent = static_cast<int>(0x83b03049);
inline constexpr int ze_ErrFontArguments = static_cast<int>(0x83b03055);
inline constexpr int ze_WarnAttributes = 0x13b04002;
inline constexpr int ze_ErrorReportSkipped = 0x13b04008;
// The code with which an operation ends the running script without an error.
inline constexpr int ze_EndScript = 9999;
