// The last error is kept per thread.
#include "osl/kernel/last_error.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(LastError, IsKeptPerThread) {
    osl::SetLastError(42);
    osl::DWORD seenByOther = 1;
    std::thread([&] {
        seenByOther = osl::GetLastError();
        osl::SetLastError(7);
    }).join();
    EXPECT_EQ(seenByOther, 0u);
    EXPECT_EQ(osl::GetLastError(), 42u);
}

}  // namespace
