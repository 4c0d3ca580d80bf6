// The word lists of the enumerated chart properties.
#include "properties/chart_enum_words.h"

#include <algorithm>
#include <iterator>

#include "properties/chart_property_ids.h"

namespace {

// The control's gallery numbers. Spline and Polar draw as Curve and Radar;
// written as the numbers 21 and 22 they are stored as such and read back
// by their own words.
constexpr Ze_ChartEnumWord kGalleryWords[] = {
    {u"Line", 1},         {u"Bar", 2},        {u"Curve", 3},      {u"Scatter", 4},
    {u"Pie", 5},          {u"Area", 6},       {u"Pareto", 7},     {u"Step", 8},
    {u"HilowClose", 9},   {u"Surface", 10},   {u"Radar", 11},     {u"Cube", 12},
    {u"Doughnut", 13},    {u"Pyramid", 14},   {u"Bubble", 15},    {u"OpenHilowClose", 16},
    {u"CandleStick", 17}, {u"Contour", 18},   {u"CurveArea", 19}, {u"Gantt", 20},
    {u"Spline", 3, 21},   {u"Polar", 11, 22},
};
constexpr Ze_ChartEnumWord kGridWords[] = {{u"Nogrid", 0}, {u"Horzgrid", 1}, {u"Vertgrid", 2}, {u"Gridy2", 3}};
// Shared by the LINESTYLE and GRIDLINESTYLE entries of kSpecs, so a change here affects both
// properties.
constexpr Ze_ChartEnumWord kLineStyleWords[] = {
    {u"Solid", 0}, {u"Dash", 1}, {u"Dot", 2}, {u"Dashdot", 3}, {u"Dashdotdot", 4}};
constexpr Ze_ChartEnumWord kMarkerShapeWords[] = {
    {u"None", 0},     {u"Rect", 1},     {u"Circle", 2}, {u"Triangle", 3},         {u"Diamond", 4}, {u"Marble", 5},
    {u"Horzline", 6}, {u"Vertline", 7}, {u"Cross", 8},  {u"Invertedtriangle", 9}, {u"Cube", 10},   {u"Many", 11}};
// "Top" stands in the table's list but is not accepted.
constexpr Ze_ChartEnumWord kPointLabelAlignWords[] = {
    {u"Right", 0}, {u"Left", 2}, {u"Center", 6}, {u"Bottom", 8}, {u"Baseline", 24}};
constexpr Ze_ChartEnumWord kAxesStyleWords[] = {{u"None", 0}, {u"3DFrame", 1}, {u"Math", 2}, {u"Flatframe", 3}};
constexpr Ze_ChartEnumWord kConstantLineAxisWords[] = {{u"Left", 0}, {u"Right", 1}, {u"Bottom", 2}};
constexpr Ze_ChartEnumWord kSerLegBoxPosWords[] = {{u"Top", 0}, {u"Left", 1}, {u"Bottom", 2}, {u"Right", 3}};

// Each entry gives the property id, its error code, the lowest and highest number accepted,
// whether only codes of listed words count, and the words. The flag is set for the point label
// alignment alone: its codes 0, 2, 6, 8 and 24 have gaps, and a plain range of 0 to 24 would let 7
// through.
const Ze_ChartEnumSpec kSpecs[] = {
    {ZE_CHART_PROP_GALLERY, ze_ChartErrGallery, 1, 21, false, kGalleryWords},
    {ZE_CHART_PROP_GRID, ze_ChartErrGrid, 0, 3, false, kGridWords},
    {ZE_CHART_PROP_LINESTYLE, ze_ChartErrLineStyle, 0, 4, false, kLineStyleWords},
    {ZE_CHART_PROP_GRIDLINESTYLE, ze_ChartErrLineStyle, 0, 4, false, kLineStyleWords},
    {ZE_CHART_PROP_MARKERSHAPE, ze_ChartErrMarkerShape, 0, 11, false, kMarkerShapeWords},
    {ZE_CHART_PROP_POINTLABELALIGN, ze_ChartErrPointLabelAlign, 0, 24, true, kPointLabelAlignWords},
    {ZE_CHART_PROP_AXESSTYLE, ze_ChartErrAxesStyle, 0, 3, false, kAxesStyleWords},
    {ZE_CHART_PROP_CONSTANTLINEAXIS, ze_ChartErrConstantLineAxis, 0, 2, false, kConstantLineAxisWords},
    {ZE_CHART_PROP_SERLEGBOXPOS, ze_ChartErrSerLegBoxPos, 0, 3, false, kSerLegBoxPosWords},
};

// Compares code, not readCode, so a number that occurs only as a readCode is not found.
bool IsWordCode(std::span<const Ze_ChartEnumWord> words, int code) {
    return std::any_of(words.begin(), words.end(), [code](const Ze_ChartEnumWord& w) { return w.code == code; });
}

}  // namespace

// Returns null for a property without a word list. The entry found is static, so the pointer stays
// valid.
const Ze_ChartEnumSpec* FindChartEnumSpec(int id) noexcept {
    for (const Ze_ChartEnumSpec& spec : kSpecs) {
        if (spec.id == id)
            return &spec;
    }
    return nullptr;
}

// A text that is a number is tested first, then the words are compared without regard to case. On
// false, code is left untouched, so the caller's old value survives a bad text.
bool ParseChartEnum(const Ze_ChartEnumSpec& spec, const Ze_WString& text, int& code) {
    if (text.IsNumber() != 0) {
        const int number = text.ToInteger();
        // For the alignment "6" is accepted and "7" is not; for the grid any number from 0 to 3
        // is. A rejected number goes on to the word loop.
        const bool accepted =
            spec.wordCodesOnly ? IsWordCode(spec.words, number) : number >= spec.minCode && number <= spec.maxCode;
        if (accepted) {
            code = number;
            return true;
        }
    }
    for (const Ze_ChartEnumWord& w : spec.words) {
        if (text.CompareNoCase(w.word) == 0) {
            // The word's code is stored, not its readCode: "Spline" gives 3, whereas the number 21
            // is kept as 21.
            code = w.code;
            return true;
        }
    }
    return false;
}

// A readCode of 0 or more takes the place of code in the comparison. So 3 reads back as "Curve",
// even if it was written as "Spline", and 21 reads back as "Spline".
const char16_t* ChartEnumWord(const Ze_ChartEnumSpec& spec, int code) noexcept {
    for (const Ze_ChartEnumWord& w : spec.words) {
        if ((w.readCode >= 0 ? w.readCode : w.code) == code)
            return w.word;
    }
    // Numbers accepted by range need not have a word, so callers must be ready for null.
    return nullptr;
}
