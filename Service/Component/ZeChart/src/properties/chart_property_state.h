// The stored value of every chart property, one field each. The member
// initialisers are the defaults that OnDefaultProperty stores.
#pragma once

#include <cstdint>

#include "osl/types.h"
#include "ze_string.h"

struct Ze_ChartPropertyState {
    // Flags: 0 or 1.
    int border = 1;
    int chart3D = 0;
    int contextMenu = 0;
    int legendBox = 0;
    int multipleColors = 0;
    int xAxisVisible = 1;
    int pointLabels = 0;  // the written value's integer form
    int scrollable = 0;
    int serLegBox = 0;
    int showTip = 1;
    int view3D = 0;
    int zoom = 0;
    int allowResize = 0;
    int constantLineVisible = 0;
    int yAxisVisible = 1;
    int y2AxisVisible = 0;
    int yAxisAutoScale = 1;
    int y2AxisAutoScale = 1;

    // Integers, kept in 16 bits; a gap of -1 is no gap.
    std::int16_t bottomGap = -1;
    std::int16_t leftGap = -1;
    std::int16_t rightGap = -1;
    std::int16_t topGap = -1;
    std::int16_t lineWidth = 1;
    std::int16_t markerSize = 3;
    std::int16_t markerStep = 1;
    std::int16_t perspective = 0;
    std::int16_t pointLabelAngle = 0;
    std::int16_t volume = 0;  // OnDefaultProperty leaves it as it is
    std::int16_t wallWidth = 4;
    std::int16_t titlePosition = 2;  // 0 left, 1 right, 2 top, 3 bottom
    std::int16_t yAxisDecimal = 0;
    std::int16_t y2AxisDecimal = 0;

    // Enumerated codes.
    int gallery = 2;  // the control's gallery number; 21 Spline, 22 Polar
    int grid = 0;
    int lineStyle = 0;
    int gridLineStyle = 0;
    int markerShape = 1;
    int pointLabelAlign = 30;
    int axesStyle = 1;
    int constantLineAxis = 0;
    int serLegBoxPos = 3;

    // Colours (0x00BBGGRR).
    osl::COLORREF borderColor = 0;
    osl::COLORREF wallColor = 0xFFFFFF;
    osl::COLORREF bkColor = 0xC0C0C0;
    osl::COLORREF titleColor = 0;
    osl::COLORREF constantLineColor = 0;
    osl::COLORREF axisLabelColor = 0;
    osl::COLORREF gridLineColor = 0xB4B4B4;

    // Texts.
    Ze_WString title;
    Ze_WString constantLineLabel{u"Constant Line"};
    Ze_WString labelText;

    // Numbers; an axis minimum or maximum of -1 takes the control's own.
    double constantLineValue = 0;
    double yAxisMin = -1;
    double yAxisMax = -1;
    double yAxisStep = 0;
    double y2AxisMin = -1;
    double y2AxisMax = -1;
    double y2AxisStep = 0;
    double xAxisStep = 1;
    int scrollMinNum = 0;
    int scrollMaxNum = 0;
};
