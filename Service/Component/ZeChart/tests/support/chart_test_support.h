// What the chart's tests share: a chart whose control is a test's double
// (or the real control) and whose failed-call reports are recorded as well
// as logged, a form with the dataset "ds" built from a test's columns and
// rows, and the making of a chart from attributes and a contents
// definition.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "chart.h"
#include "control_form_test_support.h"
#include "osl/activex/class_registry.h"
#include "support/chart_mock.h"
#include "ze_dataset.h"
#include "ze_xmldom.h"

namespace chart_test {

// A chart on a given control: a double, or the real control when none is
// given.
class TestChart : public ZeChart {
public:
    explicit TestChart(osl::IChartFX* control = nullptr) : m_control(control) {}

    void ReportComFailure(osl::HRESULT result) override {
        reports.push_back(result);
        ZeChart::ReportComFailure(result);
    }

    std::vector<osl::HRESULT> reports;
    bool failCreation = false;

protected:
    osl::ComPtr<osl::IChartFX> CreateChartControl() override {
        if (failCreation)
            return {};
        if (m_control == nullptr)
            return ZeChart::CreateChartControl();
        m_control->AddRef();
        return osl::ComPtr<osl::IChartFX>::Adopt(m_control);
    }

private:
    osl::IChartFX* m_control;
};

struct TestChartDelete {
    void operator()(TestChart* chart) const {
        (void)chart->SuperDestroyComponent();
        std::default_delete<TestChart>()(chart);
    }
};
using TestChartPtr = std::unique_ptr<TestChart, TestChartDelete>;

// The first element of a parsed text (the contents definition's root).
inline const Ze_DOMElement* RootOf(const Ze_XmlDOM& document) {
    for (int i = 0; i < document.Count(); ++i)
        if (document.GetItem(i)->type >= ZE_DOM_ELEMENT && document.GetItem(i)->type < ZE_DOM_COMMENT)
            return document.GetItem(i);
    return nullptr;
}

class ChartFormTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        context.dataset = &datasetComp;
    }

    // Columns of the dataset "ds" (texts), then rows of cell texts.
    void Columns(std::initializer_list<const char16_t*> ids) {
        for (const char16_t* id : ids) {
            data.AddColumn(id, ZE_COL_STRING, 0, 32);
            columnIds.emplace_back(id);
        }
    }
    // Cells in the order of the columns given.
    void Row(std::initializer_list<const char16_t*> cells) {
        const int row = data.AppendRow(0);
        std::size_t column = 0;
        for (const char16_t* cell : cells)
            data.SetColumn(row, data.GetColIndex(columnIds[column++]), Ze_WString(cell));
    }

    // A chart made as the form makes it: attributes, then the contents
    // element, then the native window on the control double (or the real
    // control with real set).
    TestChartPtr Make(const char16_t* contents, const Ze_NamedStrList& attrs = Ze_NamedStrList(), bool real = false,
                      Ze_Result* created = nullptr) {
        return MakeOn(real ? nullptr : &control, contents, attrs, created);
    }
    TestChartPtr MakeOn(osl::IChartFX* chartControl, const char16_t* contents,
                        const Ze_NamedStrList& attrs = Ze_NamedStrList(), Ze_Result* created = nullptr) {
        TestChartPtr chart(std::make_unique<TestChart>(chartControl).release());
        (void)chart->InitObject(&context);
        Ze_XmlDOM document(1, 1, 0);
        const Ze_DOMElement* element = nullptr;
        if (contents != nullptr) {
            const Ze_WString text(contents);
            EXPECT_NE(document.Load(text, text.GetLength()), 0);
            element = RootOf(document);
        }
        const Ze_Result result = chart->SuperCreateComponent(u"chart", &attrs, element, 10, 0);
        if (created != nullptr)
            created->Set(result);
        return chart;
    }

    Ze_Dataset data;
    std::vector<Ze_WString> columnIds;
    control_testing::ViewDatasetComp datasetComp{&data};
    testing::NiceMock<MockChartFX> control;
};

}  // namespace chart_test
