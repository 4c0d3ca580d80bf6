// The chart component: its life and its native part.
#include "chart.h"

ZeChart::ZeChart() = default;

ZeChart::~ZeChart() = default;
