#include "transcripts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app_session.h"

namespace rs::e2e {

std::filesystem::path saveTranscript(const AppSession& session) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name() + ".txt";
  std::replace(name.begin(), name.end(), '/', '_');
  std::filesystem::path file = std::filesystem::path(RS_E2E_TRANSCRIPTS) / name;
  session.saveTranscript(file);
  return file;
}

}  // namespace rs::e2e
