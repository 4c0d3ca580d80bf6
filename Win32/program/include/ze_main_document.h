// Ze_MainDocument: the program's document apart from the framework. It
// owns the main container, ends the main form (script end, the dial-up
// question, request clean-up, popups, the container's release) and takes
// the application menu's update notifications and commands that reach the
// document. The framework's document class holds one and forwards to it;
// what it needs of the frame comes through Ze_MainDocumentHost, so it is
// tested without windows of the framework.
#pragma once

#include <memory>

#include "osl/ui/window.h"

class Ze_MenuHandler;
class Ze_Win32Container;
struct Ze_Win32Shell;

class Ze_MainDocumentHost {
public:
    virtual ~Ze_MainDocumentHost() = default;
    // The main window: it owns the dial-up question and lends its title.
    virtual osl::HWND FrameWindow() = 0;
    // Destroys the popup windows the container opened, last opened first.
    virtual void ClosePopups(Ze_Win32Container& container) = 0;
    // The frame's initial update for this document: the view opens the
    // application's initial URL.
    virtual void InitialUpdate() = 0;
};

class Ze_MainDocument {
public:
    // The shell and the host must outlive the document.
    Ze_MainDocument(const Ze_Win32Shell& shell, Ze_MainDocumentHost& host);
    ~Ze_MainDocument();
    Ze_MainDocument(const Ze_MainDocument&) = delete;
    Ze_MainDocument& operator=(const Ze_MainDocument&) = delete;

    // The main container; null once the document is closed.
    Ze_Win32Container* GetContainer() const noexcept { return m_container.get(); }

    // Ends the main form and frees the container; a second call finds no
    // container and does nothing. Every step runs, whatever the others
    // answer.
    void CloseDocument();
    // Offers to hang up an open connection of the configured entry.
    void AskDisconnect();
    // An application menu command (notification 0) or other notification
    // that reached the document; true when handled. An update (-1) leaves
    // the item's state in enabled, the form's own item of the same id
    // deciding over the application's.
    bool OnCmdMsg(unsigned commandId, int notification, const Ze_MenuHandler& applicationMenu, int* enabled);

private:
    Ze_MainDocumentHost& m_host;
    std::unique_ptr<Ze_Win32Container> m_container;
};
