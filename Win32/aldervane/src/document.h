// CDoc: the program's framework document. It holds the document logic
// (the main container and the main form's end) and lends it the main
// window, the popup windows and the frame's initial update. Every path
// opens, as the framework's document reads no file.
#pragma once

#include "osl/appfw/document.h"
#include "ze_main_document.h"

class Ze_AldervaneProgram;

class CDoc : public osl::CDocument, public Ze_MainDocumentHost {
public:
    explicit CDoc(Ze_AldervaneProgram& program);
    ~CDoc() override;

    Ze_MainDocument& Main() noexcept { return m_main; }

    void OnCloseDocument() override;
    osl::BOOL OnCmdMsg(osl::UINT id, int code) override;
    osl::BOOL OnUpdateCmdUI(osl::CCmdUI& state) override;

    // Ze_MainDocumentHost
    osl::HWND FrameWindow() override;
    void ClosePopups(Ze_Win32Container& container) override;
    void InitialUpdate() override;

private:
    Ze_AldervaneProgram& m_program;
    Ze_MainDocument m_main;
};
