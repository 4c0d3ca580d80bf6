// A database file below a fresh device root, opened on a connection, for
// the connection and recordset tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "osl/data/connection.h"
#include "osl/data/recordset.h"
#include "temp_device_root.h"

class DatabaseTest : public ::testing::Test {
protected:
    static constexpr const char16_t* kConnectionString = u"Provider=Local;Data Source=\\Data\\test.db";

    void SetUp() override {
        std::filesystem::create_directories(root.host("Data"));
        ASSERT_EQ(connection.Open(kConnectionString), osl::S_OK);
    }

    // Runs a statement that must succeed.
    void Run(std::u16string_view sql) { ASSERT_EQ(connection.Execute(sql), osl::S_OK) << FirstError(); }

    // The single value of a one-row, one-column query.
    osl::VARIANT Scalar(std::u16string_view sql, std::span<const osl::VARIANT> parameters = {}) {
        osl::ADORecordset rs;
        osl::VARIANT value;
        EXPECT_EQ(rs.Open(sql, connection, osl::adOpenForwardOnly, osl::adLockReadOnly, osl::adCmdText, parameters),
                  osl::S_OK)
            << FirstError();
        EXPECT_EQ(rs.get_Value(0, value), osl::S_OK);
        return value;
    }

    // The description of the first error, as UTF-8 for assertion messages.
    std::string FirstError() const {
        const auto& errors = connection.Errors();
        if (errors.empty())
            return {};
        std::string text;
        for (char16_t c : errors.front().Description)
            text += c < 0x80 ? static_cast<char>(c) : '?';
        return text;
    }

    TempDeviceRoot root;
    osl::ADOConnection connection;
};
