// Base64 text of the strings decoded into byte buffers.
#include <gtest/gtest.h>

#include "ze_buffer.h"
#include "ze_codepage.h"
#include "ze_string.h"

namespace {

TEST(StringBase64, DecodeBase64) {
    ZeSetLocaleCP(1252);
    // 'A' stands for 0 and '/' for 63, so the 24 bits are six zeros and eighteen ones: 03 FF FF.
    const Ze_Buffer bytes = Ze_AString("A///").DecodeBase64();
    ASSERT_EQ(bytes.GetLength(), 3);
    EXPECT_EQ(bytes[0], 0x03);
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes[2], 0xFF);
    EXPECT_EQ(Ze_AString().DecodeBase64().GetLength(), 0);
    // Leading blanks are skipped; QUJD is "ABC".
    const Ze_Buffer wide = Ze_WString(u"  QUJD").DecodeBase64(0);
    ASSERT_EQ(wide.GetLength(), 3);
    EXPECT_EQ(wide[0], 'A');
}

}  // namespace
