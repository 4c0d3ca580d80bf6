// The statement base: parse once, duplicate names, values from their
// sources and the literal text substitution writes.
#include <gtest/gtest.h>

#include "ze_adapterdb.h"
#include "ze_adapterdbcursor.h"
#include "ze_provider.h"

namespace {

// The tests drive a statement cursor through its order of use: parse, drop duplicate names,
// substitute, read the text. The Substitution fixture supplies a provider, a chain and a one-row
// dataset, and its helper runs that whole sequence on a fresh cursor. The last test skips the
// cursor and asks ZeFindParamValue directly. Str turns the library's strings into standard ones,
// with a null pointer as empty text, so that failures compare and print by value.
std::u16string Str(const Ze_WString& s) {
    const char16_t* p = s;
    return p ? std::u16string(p, static_cast<std::size_t>(s.GetLength())) : std::u16string();
}

TEST(AdapterDBCursor, ParsesOnceAndKeepsTheFirstText) {
    Ze_AdapterDBCursor cursor;
    // An empty text succeeds with 0 but does not count as parsed, so the next call may still set
    // the statement.
    EXPECT_EQ(int(cursor.ParseStatement(Ze_WString(), ze_AdbBindOrdered, 1)), 0);
    EXPECT_FALSE(cursor.IsParsed());
    EXPECT_EQ(int(cursor.ParseStatement(u"update t set a = :a where b = :b", ze_AdbBindOrdered, 1)), 0);
    // The result 2 reports that a statement is already held; the update text must survive.
    EXPECT_EQ(int(cursor.ParseStatement(u"delete from u", ze_AdbBindOrdered, 1)), 2);
    EXPECT_EQ(Str(cursor.GetParsedText()), u"update t set a = ? where b = ?");
    // The statement has two parameters, so index 5 is out of range and must give an empty name.
    EXPECT_EQ(Str(cursor.GetParamName(5)), u"");
    cursor.ResetStatement();
    EXPECT_FALSE(cursor.IsParsed());
    EXPECT_EQ(cursor.GetParamCount(), 0);
}

TEST(AdapterDBCursor, DuplicatesKeepTheFirstSpelling) {
    Ze_AdapterDBCursor cursor;
    (void)cursor.ParseStatement(u"select * from t where a = :Id or b = :ID or c = :x", ze_AdbBindReplace, 1);
    // The result is the number of names left: Id, ID and x become Id and x.
    EXPECT_EQ(cursor.RemoveDuplicateParams(), 2);
    EXPECT_EQ(Str(cursor.GetParamName(0)), u"Id");
    EXPECT_EQ(Str(cursor.GetParamName(1)), u"x");
}

TEST(AdapterDBCursor, StatementCursorNameIsTheTextsCrc) {
    const Ze_WString a = Ze_AdapterDB::StatementCursorName(u"update t set a = 1");
    EXPECT_EQ(Str(a), Str(Ze_AdapterDB::StatementCursorName(u"update t set a = 1")));
    EXPECT_NE(Str(a), Str(Ze_AdapterDB::StatementCursorName(u"update t set a = 2")));
    EXPECT_EQ(Str(a).substr(0, 5), u"_CUR_");
    // CRC-32 of no bytes is 0.
    EXPECT_EQ(Str(Ze_AdapterDB::StatementCursorName(Ze_WString())), u"_CUR_0");
}

// Substitution over a worker, a chain and an input row.
class Substitution : public testing::Test {
protected:
    void SetUp() override {
        // name and qty are never set, which gives one missing STRING and one missing INT value to
        // compare.
        input.AddColumn(u"name", ZE_COL_STRING, 20, 1);
        input.AddColumn(u"qty", ZE_COL_INT, 4, 1);
        input.AddColumn(u"price", ZE_COL_INT, 4, 1);
        input.AppendRow(0);
        input.SetColumn(0, u"price", 10);
        // The switch stands between the two writes of price so that 10 remains as the original
        // value and 12 becomes the current one.
        input.SetUpdate(1);
        input.SetColumn(0, u"price", 12);
    }

    Ze_WString Substitute(const char16_t* text) {
        Ze_AdapterDBCursor cursor;
        (void)cursor.ParseStatement(text, ze_AdbBindReplace, 1);
        cursor.RemoveDuplicateParams();
        // The result goes into a member because the cursor ends with this call, and tests check
        // both the text and the code.
        last = cursor.SubstituteParameters(&provider, &chain, &input, 0, 0);
        return cursor.GetSubstitutedText();
    }

    Ze_Provider provider;
    Ze_VariableList vars;
    // Must be declared after vars, whose address it takes.
    Ze_VariableListChain chain{&vars};
    Ze_Dataset input;
    Ze_Result last;
};

TEST_F(Substitution, WritesStandardLiterals) {
    provider.SetVarStr(u"who", u"O'Brien");
    provider.SetVarStr(u"evil", u"x' or 1=1 --");
    provider.SetVarStr(u"none", u"");
    // Quotes inside a value are doubled, so each value stays one literal. The missing name is
    // written as '' and the missing qty as NULL, because only STRING columns turn a null into
    // empty text.
    EXPECT_EQ(Str(Substitute(u"select :who, :evil, :none, :name, :qty, :price_old, :price from t")),
              u"select 'O''Brien', 'x'' or 1=1 --', '', '', NULL, 10, 12 from t");
    EXPECT_EQ(int(last), 0);
}

TEST_F(Substitution, WorkerComesBeforeTheChainAndMarkersIgnoreCase) {
    provider.SetVar(u"k", Ze_Variant(1));
    vars.AddVariable(u"k", Ze_Variant(2));
    vars.AddVariable(u"j", Ze_Variant(3));
    // k is in both sources and the provider's 1 wins; j is only in the chain and is found second.
    // :K must also be filled although duplicate removal kept just the spelling k.
    EXPECT_EQ(Str(Substitute(u"select :k, :K, :j")), u"select 1, 1, 3");
}

TEST_F(Substitution, MissingAndUnwritableValuesFailWithTheName) {
    // A failed substitution must leave no text behind, and the first message argument names the
    // parameter.
    EXPECT_TRUE(Substitute(u"select :nothing").IsEmpty());
    EXPECT_EQ(last.GetCode(), ze_AdbNoParamValue);
    EXPECT_EQ(Str(last[0].args[0]), u"nothing");
    Ze_Variant bytes;
    // A binary value is found but has no literal form here, so the code differs from that of a
    // missing value.
    bytes.SetBinary(reinterpret_cast<const unsigned char*>("ab"), 2);
    provider.SetVar(u"blob", bytes);
    Substitute(u"select :blob");
    EXPECT_EQ(last.GetCode(), ze_AdbBadParamType);
    Ze_AdapterDBCursor unparsed;
    // Substituting before any parse gives -1.
    EXPECT_EQ(int(unparsed.SubstituteParameters(&provider, nullptr, nullptr, 0, 0)), -1);
}

TEST(ParamSource, OdbcOrderReadsTheChainFirstAndNegativeRowsAsRowZero) {
    Ze_Provider provider;
    provider.SetVar(u"k", Ze_Variant(1));
    Ze_VariableList vars;
    vars.AddVariable(u"k", Ze_Variant(2));
    Ze_VariableListChain chain(&vars);
    Ze_Dataset input;
    input.AddColumn(u"r", ZE_COL_INT, 4, 1);
    input.AppendRow(0);
    input.SetColumn(0, u"r", 7);
    Ze_ParamSources sources;
    sources.provider = &provider;
    sources.chain = &chain;
    sources.input = &input;
    // chainFirst keeps its default of true, so k gives the chain's 2, not the provider's 1.
    sources.row = -1;
    EXPECT_EQ(ZeFindParamValue(u"k", sources)->ToInteger(), 2);
    EXPECT_EQ(ZeFindParamValue(u"r", sources)->ToInteger(), 7);
    // The row was not changed after SetUpdate, so the old value equals the current 7.
    EXPECT_EQ(ZeFindParamValue(u"r_old", sources)->ToInteger(), 7);
    // Nothing is left once the suffix is cut, so this is no column name.
    EXPECT_EQ(ZeFindParamValue(u"_old", sources), nullptr);
    EXPECT_EQ(ZeFindParamValue(u"s", sources), nullptr);
}

}  // namespace
