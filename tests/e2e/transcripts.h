#pragma once

#include <filesystem>

namespace rs::e2e {

class AppSession;

// Saves the commands of the running test's session as a script under the
// build tree (e2e/transcripts/<suite>.<test>.txt), for running by hand
// with `rhythmsteps --headless --script FILE`; returns its path.
std::filesystem::path saveTranscript(const AppSession& session);

}  // namespace rs::e2e
