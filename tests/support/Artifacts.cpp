/*
 * Picks the folder for test artifacts from VANTOR_TEST_ARTIFACTS and creates it if needed.
 */
#include "tests/support/Artifacts.h"

#include "platform/core/Files.h"

#include <cstdlib>

namespace TestSupport {

std::string ArtifactPath(const std::string& name)
{
    const char* configured = std::getenv("VANTOR_TEST_ARTIFACTS");
    // An empty variable counts as unset; the fallback is relative to the working directory.
    const std::string folder = configured && *configured ? configured : "test-artifacts";
    return Platform::MakeDirectoryPath(folder) ? Platform::JoinPath(folder, name) : std::string();
}

} // namespace TestSupport
