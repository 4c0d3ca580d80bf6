// An operation record's cache set aside when another context comes: gone
// for every reader and for GetCache, still there for the writer that takes
// it up to write it over; objects are not kept alive by a cache set aside.
#include <gtest/gtest.h>

#include <string>

#include "ze_dataset.h"
#include "ze_exprcontext.h"
#include "ze_exprobjinfo.h"
#include "ze_exprop.h"

namespace {

TEST(ExprOpCache, ASetAsideCacheIsGoneExceptForTheWriterTakingItUp) {
    Ze_VariableList vars(1);
    vars.AddVariable(u"x", Ze_Variant(1));
    Ze_ExprContext ctx(nullptr, nullptr, nullptr, &vars, nullptr);
    Ze_ExprOp op;
    op.GetCache()->SetVarType(&ctx, u"x", vars.GetSafeItem(0));
    op.skip = 1;

    op.SetCacheAside();
    EXPECT_EQ(nullptr, op.PeekCache());
    EXPECT_EQ(0, op.skip);
    const Ze_ExprObjInfo* kept = op.TakeUpCache();
    EXPECT_EQ(ZE_OBJ_VARIABLE, kept->GetKind());
    EXPECT_EQ(vars.GetSafeItem(0), kept->GetConstObjVar().variable);
    EXPECT_EQ(kept, op.PeekCache());

    op.SetCacheAside();
    EXPECT_EQ(ZE_OBJ_EMPTY, op.GetCache()->GetKind());
    EXPECT_EQ(ZE_OBJ_EMPTY, op.TakeUpCache()->GetKind());
}

TEST(ExprOpCache, SettingAsideKeepsPlainValuesAndDropsObjects) {
    Ze_ExprStackObj literal;
    literal.TakeValue(Ze_Variant(u"abc"));
    Ze_ExprOp text;
    text.GetCache()->Set(literal);
    text.SetCacheAside();
    EXPECT_EQ(ZE_OBJ_VALUE, text.TakeUpCache()->GetKind());
    EXPECT_EQ(u"abc", std::u16string(*text.TakeUpCache()->GetConstValue().GetConstStr()));

    Ze_Dataset data;
    Ze_ExprContext ctx(nullptr, nullptr, &data, nullptr, nullptr);
    Ze_ExprOp dataset;
    dataset.GetCache()->SetDataset(ctx.GetDefaultDataset());
    dataset.SetCacheAside();
    EXPECT_EQ(ZE_OBJ_EMPTY, dataset.TakeUpCache()->GetKind());
    EXPECT_EQ(nullptr, dataset.TakeUpCache()->GetConstObject().GetObjectW());
}

}  // namespace
