// The main frame as requester: the application definition ("OrvaMain") is
// applied, its menu built and the image packages requested; a package
// ("OrvaImage") is read into its list and the next one requested until
// none is left. A failed definition ends the program through the main
// form's error path, and so does a document that is no definition. Also
// the frame's reload.
#include "form_switch.h"
#include "osl/ui/menu.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/msgbox.h"
#include "osl/ui/window.h"
#include "ze_commparam.h"
#include "ze_main_frame_logic.h"
#include "ze_menu.h"
#include "ze_platformglobal.h"
#include "ze_platformglobal_codes.h"
#include "ze_win32container.h"
#include "ze_win32messages.h"

namespace {
constexpr char16_t kErrorSource[] = u"Aldervane";
constexpr unsigned kExitCommand = 0xE141;

// A document that is no application definition (a form, other XML, bytes
// that are not XML) reads without error, as the reader only takes what it
// knows; without a group of forms or a first form there is nothing to
// show, and the program would wait for a form for ever.
bool NamesAnApplication(Ze_PlatformGlobal& application) {
    return application.GetAppGroupList().Count() > 0 && !application.GetInitURL().IsEmpty();
}
}  // namespace

void Ze_MainFrameLogic::SetStream(Ze_CommParam* request) {
    if (request == nullptr)
        return;
    if (request->result.GetLastCode() != 0) {
        (void)osl::ShowWindow(m_host.FrameWindow(), osl::SW_SHOW);
        Ze_Result failure = request->result;
        FailAndClose(*request, failure);
        return;
    }
    if (GetRequestName().CompareNoCase(u"OrvaMain") == 0)
        ApplyDefinition(*request);
    else if (GetRequestName().CompareNoCase(u"OrvaImage") == 0)
        ApplyImagePackage(*request);
}

void Ze_MainFrameLogic::FailAndClose(Ze_CommParam& request, Ze_Result& result) {
    ReportError(result);
    request.result = ze_ErrStopToUser;  // keeps the reply out of the cache
    EndFailedStart();
}

void Ze_MainFrameLogic::EndFailedStart() {
    m_host.StartFailed();
    Post(ZE_WM_PLATFORM_CLOSE);
}

void Ze_MainFrameLogic::ApplyDefinition(Ze_CommParam& request) {
    Ze_PlatformGlobal* application = m_host.Application();
    Ze_Win32Container* container = m_host.MainContainer();
    if (application == nullptr)
        return;
    if (container != nullptr)
        container->SetPlatformGlobal(application);
    application->SetContainer(container);
    const Ze_WString url = request.scheme + u"://" + request.url;
    Ze_Result parsed = application->SetStream(url, request.reply, request.reply.GetLength());
    if (parsed.GetLastCode() >= 0 && !NamesAnApplication(*application))
        parsed.AddMsg(ze_ErrDefinitionUnreadable, url);
    if (parsed.GetLastCode() < 0) {
        FailAndClose(request, parsed);
        return;
    }
    (void)osl::SetWindowText(m_host.FrameWindow(), application->GetTitle());
    if (parsed.Count() > 0 && container != nullptr)
        container->AddMsg(parsed);
    m_host.ApplyXmlFormat(application->GetXmlFormat());
    m_host.ApplyFont();
    BuildMenu();
    m_host.ApplyCacheControl();
    if (container != nullptr)
        (void)container->InitContainerForApplication(m_host.ViewWindow());
    m_host.SetDefinitionReady(1);
    // The first package that cannot be requested ends the program as a
    // failed definition does.
    if (!RequestNextImages() && container != nullptr)
        EndFailedStart();
}

// The walk reads the package into its list and requests the next one until
// the application has them all. A package that fails is reported and ends
// the images, so the form still opens.
void Ze_MainFrameLogic::ApplyImagePackage(Ze_CommParam& request) {
    Ze_PlatformGlobal* application = m_host.Application();
    Ze_Result failure;
    const Ze_ImagePackageWalk::Step step = application != nullptr ? m_images.Take(*application, *this, request, failure)
                                                                  : Ze_ImagePackageWalk::Step::Finished;
    if (step == Ze_ImagePackageWalk::Step::Requested)
        return;
    if (step == Ze_ImagePackageWalk::Step::Failed)
        ReportError(failure);
    Post(ZE_WM_PLATFORM_IMAGELOADED);
}

bool Ze_MainFrameLogic::RequestNextImages() {
    Ze_PlatformGlobal* application = m_host.Application();
    Ze_Result failure;
    const Ze_ImagePackageWalk::Step step = application != nullptr ? m_images.RequestNext(*application, *this, failure)
                                                                  : Ze_ImagePackageWalk::Step::Finished;
    if (step == Ze_ImagePackageWalk::Step::Failed && m_host.MainContainer() != nullptr) {
        ReportError(failure);
        return false;
    }
    if (step != Ze_ImagePackageWalk::Step::Requested)
        Post(ZE_WM_PLATFORM_IMAGELOADED);
    return true;
}

void Ze_MainFrameLogic::ReportError(Ze_Result& result) {
    if (Ze_Win32Container* container = m_host.MainContainer(); container != nullptr)
        container->FireOnError(kErrorSource, result);
}

void Ze_MainFrameLogic::BuildMenu() {
    Ze_PlatformGlobal* application = m_host.Application();
    const Ze_DOMElement* definition = application != nullptr ? application->GetMenuElement() : nullptr;
    if (definition == nullptr)
        return;
    m_menuHandler.Init(&definition->children);
    auto menu = std::make_unique<Ze_Menu>();
    if (menu->CreateMenu() != 1 || m_menuHandler.MakeMenu(menu.get()) != 1) {
        (void)osl::MessageBox(m_host.FrameWindow(), u"Failed to Create Menu!\n", u"", osl::MB_OK);
        return;
    }
    m_menuHandler.AddAbout(menu.get());
    if (const osl::HMENU first = menu->GetSubMenu(0); first != nullptr) {
        (void)osl::AppendMenu(first, osl::MF_SEPARATOR, 0, nullptr);
        (void)osl::AppendMenu(first, osl::MF_STRING, kExitCommand, u"E&xit");
    }
    m_menu = std::move(menu);
    (void)m_host.InstallMenuBar(*m_menu);
}

void Ze_MainFrameLogic::Reload() {
    (void)osl::SetWindowText(m_host.FrameWindow(), u" ");
    Ze_Win32Container* container = m_host.MainContainer();
    Ze_PlatformGlobal* application = m_host.Application();
    if (container != nullptr && !Ze_EndFormForNext(*container)) {
        if (application != nullptr)
            application->SetInitURL(Ze_WString());
        return;
    }
    m_host.InitialUpdate();
}
