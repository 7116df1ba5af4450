/*
 * Makes throwaway folders and sets environment variables for an object's lifetime. IsolatedHome
 * combines both, pointing HOME and two XDG folders into its own TempDir.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>

namespace TestSupport {

TempDir::TempDir()
{
    const char* base = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp, and mkdtemp fills in the X's of the pattern in
    // place.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/vantor-test-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern + "/";
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

ScopedEnv::ScopedEnv(const std::string& name, const std::string& value)
    : m_name(name)
{
    if (const char* old = std::getenv(name.c_str())) {
        m_hadValue = true;
        m_oldValue = old;
    }
    ::setenv(name.c_str(), value.c_str(), 1);
}

ScopedEnv::~ScopedEnv()
{
    if (m_hadValue)
        ::setenv(m_name.c_str(), m_oldValue.c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
}

// m_dir is declared before the ScopedEnv members, so its path exists when they read it; being
// destroyed last, it is removed only after the variables are restored.
IsolatedHome::IsolatedHome()
    : m_home("HOME", m_dir.Path())
    , m_config("XDG_CONFIG_HOME", m_dir / ".config")
    , m_runtime("XDG_RUNTIME_DIR", m_dir / "run")
{
    ::mkdir((m_dir / "run").c_str(), 0700);
}

} // namespace TestSupport
