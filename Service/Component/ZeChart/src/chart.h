// ZeChart: a chart of a bound dataset, drawn by the platform's chart control
// hosted in a control-hosting window. The component keeps its own copy of
// every chart setting and pushes settings and data into the control.
#pragma once

#include "ze_componentimpl.h"

class ZeChart : public Ze_ComponentImpl<ZeChart> {
public:
    ZeChart();
    ~ZeChart() override;
};
