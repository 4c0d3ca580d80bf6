// A form opened and closed again and again, with the message loop's turn
// after each close (which frees what the close kept for the loop), leaves
// nothing behind: the windows and the heap in use stay where they were
// after the first cycles.
#include <malloc.h>

#include <cstddef>
#include <string>

#include "container_support.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/window.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZE_TEST_COUNTS_SANITIZER_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZE_TEST_COUNTS_SANITIZER_HEAP 1
#endif
#if defined(ZE_TEST_COUNTS_SANITIZER_HEAP)
#include <sanitizer/allocator_interface.h>
#endif

namespace {

// Bytes the program holds from the heap now.
std::size_t HeapInUse() {
#if defined(ZE_TEST_COUNTS_SANITIZER_HEAP)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// The windows below and beside the first of a level, that one included.
int CountWindows(osl::HWND first) {
    int count = 0;
    for (osl::HWND h = first; h != nullptr; h = osl::GetWindow(h, osl::GW_HWNDNEXT))
        count += 1 + CountWindows(osl::GetWindow(h, osl::GW_CHILD));
    return count;
}

int WindowsAlive() {
    return CountWindows(osl::GetTopWindow(nullptr));
}

// What the message loop runs on its next turn.
void RunLoopTurn() {
    osl::MSG message{};
    while (osl::PeekMessage(&message, nullptr, 0, 0, osl::PM_REMOVE) != 0)
        (void)osl::DispatchMessage(&message);
}

// Forty components of both kinds, with handlers and a load handler that
// writes into each, so that a cycle runs script, makes windows and binds
// names.
std::string Components() {
    std::string out;
    for (int i = 0; i < 40; ++i)
        out += std::string(i % 2 == 0 ? "<Fx" : "<Button") + " Id=\"c" + std::to_string(i) + "\" Left=\"" +
               std::to_string(i % 4 * 55) + "\" Top=\"" + std::to_string(i / 4 * 20) +
               "\" Width=\"50\" Height=\"18\" Text=\"item\" OnClick=\"Clicked\"/>";
    return out;
}

constexpr char kScript[] =
    "function Clicked(o) { log = log + o.Id; }\n"
    "function Loaded(o) { var i; for (i = 0; i < 40; i++) Find('c' + i).Text = 'loaded ' + i; }\n";

using FormCycles = Win32ContainerTest;

TEST_F(FormCycles, WindowsAndHeapStayFlatOverThreeHundredCycles) {
    const std::string components = Components();
    const int windowsBefore = WindowsAlive();
    const auto cycle = [&] {
        ASSERT_EQ(
            Load(kScript, "Id=\"f\" Width=\"240\" Height=\"300\" OnLoadCompleted=\"Loaded\"", components).GetLastCode(),
            0);
        ASSERT_EQ(container.GetComponents().Count(), 40);
        ASSERT_GE(WindowsAlive(), windowsBefore + 40);
        (void)container.EndScriptServcie();
        container.Clear();
        RunLoopTurn();
        ASSERT_EQ(WindowsAlive(), windowsBefore);
    };
    // The first cycles fill the caches and pools that every later cycle
    // reuses.
    for (int i = 0; i < 50; ++i) {
        cycle();
        if (HasFatalFailure())
            return;
    }
    const std::size_t heapAfterWarmUp = HeapInUse();
    for (int i = 50; i < 300; ++i) {
        cycle();
        if (HasFatalFailure())
            return;
    }
    const std::size_t heapAtEnd = HeapInUse();
    // A cycle that left its form behind would hold on to several hundred
    // kilobytes; 250 of them would pile up far beyond this.
    constexpr std::size_t kAllowedGrowth = std::size_t{1} << 20;
    EXPECT_LE(heapAtEnd, heapAfterWarmUp + kAllowedGrowth)
        << "heap in use grew from " << heapAfterWarmUp << " to " << heapAtEnd << " bytes over 250 cycles";
}

}  // namespace
