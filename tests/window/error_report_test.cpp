// The one line a run-time error is reported in.
#include <gtest/gtest.h>

#include "forms/sdl/sdl_runtime.h"

namespace forms::sdl {
namespace {

// Each line is "framePlayer: run-time error: " and the kind's wording. ": " and the message follow
// only when the message is not empty.
TEST(RuntimeErrorLine, NamesTheKindAndKeepsTheMessageOnOneLine) {
  struct Case {
    ErrorKind kind;
    const char* message;
    const char* line;
  };
  // In the damaged-definition case, the carriage return and the line feed each become a space, so
  // "\r\n" leaves two spaces and the report stays on one line.
  const Case cases[] = {
      {ErrorKind::BadIndex, "frame index 54", "framePlayer: run-time error: subscript out of range: frame index 54"},
      {ErrorKind::FailedCall, "", "framePlayer: run-time error: a runtime call failed"},
      {ErrorKind::FloatingPoint, "overflow", "framePlayer: run-time error: floating-point fault: overflow"},
      {ErrorKind::BadDefinition, "Image33: bad magic\r\nnext",
       "framePlayer: run-time error: the window's stored definition is damaged: Image33: bad magic  next"},
  };
  // The whole line is compared, so any change to the prefix or wording fails.
  for (const Case& c : cases) EXPECT_EQ(FormatRuntimeError({c.kind, c.message}), c.line);
}

}  // namespace
}  // namespace forms::sdl
