#include "engine/lazy_library.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"

namespace torchward::engine {
namespace {

using Cosine = double(double);

TEST(LazyLibrary, FindsTheLibrarysFunctionsOrSaysWhyNot) {
  struct Case {
    const char* soname;
    const char* function;
    bool found;
    const char* logged;  // what the error names, if one is logged
  };
  const Case cases[] = {
      {"libm.so.6", "cos", true, nullptr},
      {"libm.so.6", "torchward_no_such_function", false, "has no function torchward_no_such"},
      {"libtorchward-no-such-library.so.1", "cos", false,
       "Cannot load libtorchward-no-such-library.so.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.soname) + " " + c.function);
    LogCapture log;
    LazyLibrary library(c.soname);
    Cosine* found = library.Find<Cosine>(c.function);
    EXPECT_EQ(found != nullptr, c.found);
    if (found != nullptr) {
      EXPECT_DOUBLE_EQ(found(0.0), 1.0);
    }
    const std::vector<std::string> errors = log.Texts(LogLevel::kError);
    if (c.logged == nullptr) {
      EXPECT_TRUE(errors.empty());
    } else {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
    }
  }
}

// A library that cannot be opened is tried once: each later look-up fails without a word.
TEST(LazyLibrary, AMissingLibraryIsReportedOnce) {
  LogCapture log;
  LazyLibrary library("libtorchward-no-such-library.so.1");
  EXPECT_EQ(library.Find<Cosine>("cos"), nullptr);
  EXPECT_EQ(library.Find<Cosine>("sin"), nullptr);
  EXPECT_EQ(log.Texts(LogLevel::kError).size(), 1u);
}

constexpr char kMath[] = "libm.so.6";
constexpr char kMissing[] = "libtorchward-no-such-library.so.1";

double StandInCosine(double angle) {
  auto* real = RealFunction<&StandInCosine, kMath>("cos");
  return real ? real(angle) : -2.0;
}

double MissingCosine(double angle) {
  auto* real = RealFunction<&MissingCosine, kMissing>("cos");
  return real ? real(angle) : -2.0;
}

// A stand-in calls the real function, or gives its own answer when there is none; the
// library it looks in is the process's one for that name.
TEST(LazyLibrary, AStandInCallsTheRealFunctionWhereThereIsOne) {
  LogCapture log;
  EXPECT_DOUBLE_EQ(StandInCosine(0.0), 1.0);
  EXPECT_DOUBLE_EQ(MissingCosine(0.0), -2.0);
  EXPECT_DOUBLE_EQ(MissingCosine(1.0), -2.0);
  EXPECT_EQ(&SharedLibrary<kMath>(), &SharedLibrary<kMath>());
  EXPECT_EQ(log.Texts(LogLevel::kError).size(), 1u) << "the missing library, said once";
}

}  // namespace
}  // namespace torchward::engine
