// Step lines of ze_adaptor: the operation is the first word and the
// statement after it is kept as written, quotes and dashes included.
#include <gtest/gtest.h>

#include <sstream>

#include "steps.h"

namespace {

using ze_adaptor::ParseStep;

// Checks the splitting of step lines without a database: whole lines through ParseStep, single
// words through TakeWord, and a stream through ReadSteps. The cases pin down that only the outer
// blanks and those after the operation go, while blanks inside the argument stay.
TEST(AdaptorSteps, LinesSplitIntoOperationAndUntouchedArgument) {
    const struct {
        const char* line;
        const char* operation;
        const char* argument;
    } cases[] = {
        {"sql update item set name = :name where id = :id", "sql", "update item set name = :name where id = :id"},
        {"  set name x' or 1=1 --  \r", "set", "name x' or 1=1 --"},
        {"commit", "commit", ""},
        {"\tquery out  select  a from t", "query", "out  select  a from t"},
        {"# a comment", "", ""},
        {"   ", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const ze_adaptor::Step step = ParseStep(c.line);
        EXPECT_EQ(step.operation, c.operation);
        EXPECT_EQ(step.argument, c.argument);
    }
}

// The double blank after "c1" must vanish with the word, and a call on the exhausted view must
// return an empty word.
TEST(AdaptorSteps, WordsComeOffTheFrontOneAtATime) {
    std::string_view rest = "c1  out 5";
    EXPECT_EQ(ze_adaptor::TakeWord(rest), "c1");
    EXPECT_EQ(ze_adaptor::TakeWord(rest), "out");
    EXPECT_EQ(rest, "5");
    EXPECT_EQ(ze_adaptor::TakeWord(rest), "5");
    EXPECT_EQ(ze_adaptor::TakeWord(rest), "");
}

// The last line has no newline and must still count, giving three steps from five lines.
TEST(AdaptorSteps, AFileGivesItsStepsInOrderWithoutBlanksOrComments) {
    std::istringstream file("connect\n\n# insert one\nsql insert into t values (1)\ncommit");
    const std::vector<ze_adaptor::Step> steps = ze_adaptor::ReadSteps(file);
    // A fatal check, because the lines below index the vector.
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].operation, "connect");
    EXPECT_EQ(steps[1].argument, "insert into t values (1)");
    EXPECT_EQ(steps[2].operation, "commit");
}

}  // namespace
