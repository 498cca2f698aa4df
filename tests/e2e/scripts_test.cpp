// The literal scripts of tests/e2e/scripts/ answer exactly the lines their
// "#>" comments give.
#include <gtest/gtest.h>

#include "script_file.h"

namespace rs::e2e {
namespace {

class Script : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(Script, AnswersWhatItsCommentsSay) {
  ScriptFile script(GetParam());
  ASSERT_FALSE(script.expectedOutput().empty()) << script.path() << " expects nothing";
  int status = -1;
  auto output = script.run(&status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(output, script.expectedOutput()) << script.path();
}

INSTANTIATE_TEST_SUITE_P(Scripts, Script, ::testing::ValuesIn(ScriptFile::all()), [](const auto& info) {
  std::string name = info.param.stem().string();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

}  // namespace
}  // namespace rs::e2e
