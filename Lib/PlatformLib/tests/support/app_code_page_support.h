// An application object whose code page differs from the locale's: its
// definition names CodePage euc-kr (949) while reading it sets the locale's
// to the document's, utf-8 (65001). The application goes and the locale's
// code page comes back at the end.
#pragma once

#include <string>

#include "ze_buffer.h"
#include "ze_codepage.h"
#include "ze_platformglobal.h"

class ForeignCodePageApp {
public:
    static constexpr unsigned int kCodePage = 949;

    ForeignCodePageApp() : m_savedLocale(ZeGetLocaleCP()) {
        m_application = GetPlatformGlobalMng()->GetPlatformGlobal(u"foreign-code-page");
        const std::string text =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><ConnectGroup CodePage=\"euc-kr\"><AppGroups>"
            "<AppGroup Prefix=\"main\" URL=\"http://host/main/\"/></AppGroups></ConnectGroup>";
        const Ze_Buffer bytes(reinterpret_cast<const unsigned char*>(text.data()), static_cast<long>(text.size()));
        m_result = m_application->SetStream(u"http://host/app.xml", bytes, static_cast<int>(bytes.GetLength()));
    }
    ~ForeignCodePageApp() {
        (void)GetPlatformGlobalMng()->DestroyPlatformGlobal(m_application);
        (void)ZeSetLocaleCP(m_savedLocale);
    }
    ForeignCodePageApp(const ForeignCodePageApp&) = delete;
    ForeignCodePageApp& operator=(const ForeignCodePageApp&) = delete;

    Ze_PlatformGlobal* Get() const { return m_application; }
    // Whether the definition was read.
    bool Ready() const {
        return m_result.GetLastCode() == 0 && m_application->GetCodePage() == kCodePage && ZeGetLocaleCP() != kCodePage;
    }

private:
    unsigned int m_savedLocale;
    Ze_PlatformGlobal* m_application = nullptr;
    Ze_Result m_result;
};
