#pragma once

#include <string>

namespace TestSupport {

// Where a screenshot named name goes: the folder of VANTOR_TEST_ARTIFACTS, or
// "test-artifacts"; empty when the folder cannot be made.
std::string ArtifactPath(const std::string& name);

} // namespace TestSupport
