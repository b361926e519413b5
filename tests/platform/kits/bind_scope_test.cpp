/*
 * Checks how a BindScope supplies names to compiled filter expressions. Fields are bound from a
 * table definition and a record buffer, other values through a callback, and the expression is
 * compiled against the scope afterwards. The compiled filter reads its values anew at every test,
 * so changing the record or variable changes the answer without compiling again.
 */
#include "platform/kits/report_builder/bind_scope.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/data/tables/jc_job.h"
#include "platform/runtime/datetime.h"

namespace vlt::report_builder {
namespace {

using tables::JCHeaderRecord;
using tables::JCHeaderTable;

// The filter spells one name in lower case, as names match whatever their case. Each later change
// turns a single condition, so a result that stays the same points to a value read too early.
TEST(BindScope, FieldsReadTheRecordBufferAsItStandsWhenEvaluated) {
  JCHeaderRecord job;
  BindScope scope;
  for (const char* field : {"JobName", "OriginalContract", "LoanDate", "Closed"})
    scope.bindField(JCHeaderTable::def(), field, &job);
  std::string company = "Acme Builders";
  scope.bindValue({"CompanyName", ValueKind::Text, 40, 0}, [&] { return ExpressionValue(company); });

  Result<CompiledExpression> filter = compileExpression(
      "jch:jobname = 'Harbor' AND JCH:OriginalContract > 1000.50 AND JCH:LoanDate >= DATE(1, 1, 2024) AND "
      "NOT JCH:Closed AND CompanyName = 'Acme Builders'",
      scope);
  ASSERT_TRUE(filter) << filter.error().message;
  EXPECT_FALSE(*filter->test());  // an empty buffer

  job.JobName = "Harbor";
  // One cent above the limit of 1000.50, so a lost decimal place would make the filter fail.
  job.OriginalContract = 1000.51_d;
  job.LoanDate = date(1, 1, 2024);
  EXPECT_TRUE(*filter->test());
  job.Closed = 1;
  EXPECT_FALSE(*filter->test());
  job.Closed = 0;
  // The callback captured this string by reference, so the new text must reach the filter.
  company = "Other";
  EXPECT_FALSE(*filter->test());
}

// Binding JOBNAME again adds nothing, which leaves three names; a field the table lacks throws.
TEST(BindScope, NamesCarryTypeSizeAndPlacesInBindingOrder) {
  JCHeaderRecord job;
  BindScope scope;
  scope.bindField(JCHeaderTable::def(), "JobName", &job);
  scope.bindField(JCHeaderTable::def(), "OriginalContract", &job);
  scope.bindField(JCHeaderTable::def(), "LoanDate", &job);
  scope.bindField(JCHeaderTable::def(), "JOBNAME", &job);  // once only
  ASSERT_EQ(scope.size(), 3u);
  EXPECT_EQ(scope.names()[0].name, "JCH:JobName");
  EXPECT_EQ(scope.names()[0].kind, ValueKind::Text);
  EXPECT_EQ(scope.names()[0].size, 50);
  EXPECT_EQ(scope.names()[1].kind, ValueKind::Number);
  EXPECT_EQ(scope.names()[1].size, 15);
  EXPECT_EQ(scope.names()[1].places, 2);
  EXPECT_EQ(scope.names()[2].kind, ValueKind::Date);
  EXPECT_THROW(scope.bindField(JCHeaderTable::def(), "NoSuchField", &job), std::logic_error);
}

// The message gives the position counted from 1, so a name at the very start is at character 1.
TEST(BindScope, AnUnboundNameIsRefusedWhenTheExpressionIsCompiled) {
  BindScope scope;
  Result<CompiledExpression> filter = compileExpression("PrintChangeOrder = 12", scope);
  ASSERT_FALSE(filter);
  EXPECT_EQ(filter.error().message, "unknown name \"PrintChangeOrder\" at character 1");
}

}  // namespace
}  // namespace vlt::report_builder
