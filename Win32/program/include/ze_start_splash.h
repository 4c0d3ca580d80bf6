// The resource module and its start-up splash. The module is a library
// the settings name; when it exports "StartDialog" (one int: 1 shows the
// splash, 0 hides it) the program shows the splash while it starts and
// hides it once the first form has arrived.
#pragma once

#include "osl/modules/module.h"
#include "ze_program_settings.h"

// The loaded resource module, freed when it goes.
class Ze_ResourceModule {
public:
    Ze_ResourceModule() = default;
    Ze_ResourceModule(const Ze_ResourceModule&) = delete;
    Ze_ResourceModule& operator=(const Ze_ResourceModule&) = delete;
    ~Ze_ResourceModule();

    // Loads the module settings.resourceName names. A name without ':' is
    // tried in the application's component folder, then in the shared one
    // (device paths; an empty folder is not tried), then as given; a name
    // with ':' only as given; an empty name loads nothing. The file of a
    // name ending in ".dll" is the same name ending in ".so". True when a
    // module is loaded.
    bool Load(const Ze_StartSettings& settings);
    osl::HMODULE Get() const noexcept { return m_module; }

private:
    osl::HMODULE m_module = nullptr;
};

class Ze_StartSplash {
public:
    explicit Ze_StartSplash(osl::HMODULE module = nullptr) noexcept : m_module(module) {}

    // Whether the module exports "StartDialog".
    bool IsAvailable() const;
    // Calls "StartDialog" with mode and remembers whether the splash is now
    // shown (mode 1); 0 when the module or the entry is missing, else 1.
    int Show(int mode);
    // Hides the splash when it is shown.
    void Hide();
    bool IsShown() const noexcept { return m_shown; }

private:
    osl::HMODULE m_module;
    bool m_shown = false;
};
