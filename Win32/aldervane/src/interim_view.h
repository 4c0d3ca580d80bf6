// CInterimView: the smallest view that shows the main form: it opens the
// application's initial URL once the definition is ready, builds the form
// that arrives and paints it. It stands in for the form view until that
// view joins the program.
#pragma once

#include "osl/appfw/view.h"
#include "started_view.h"
#include "ze_commbase.h"

class Ze_AldervaneProgram;
class Ze_Win32Container;

class CInterimView : public osl::CView, public Ze_CommBase, public Ze_StartedView {
public:
    explicit CInterimView(Ze_AldervaneProgram& program);
    ~CInterimView() override;

    void OnInitialUpdate() override;
    int IsStarted() const override { return m_started; }

    void SetStream(Ze_CommParam* request) override;
    void SetDSList(Ze_CommParam*) override {}
    void SetNextData(Ze_CommParam*) override {}

protected:
    void OnDraw(osl::HDC hdc) override;
    osl::LRESULT WindowProc(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;

private:
    Ze_Win32Container* Container() const;

    Ze_AldervaneProgram& m_program;
    int m_started = 0;
};
