#pragma once

#include <string>
#include <vector>

namespace TestSupport {

// A fresh folder under $TMPDIR, removed with everything in it when the object dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder, ending with '/'.
    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + name; }

private:
    std::string m_path;
};

// Sets environment variables for the lifetime of the object and restores them after.
class ScopedEnv {
public:
    ScopedEnv(const std::string& name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    bool m_hadValue = false;
    std::string m_oldValue;
};

// A private home for one test: HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR point into a
// temporary folder, so settings, documents and locks never touch the real account.
class IsolatedHome {
public:
    IsolatedHome();

    const TempDir& Dir() const { return m_dir; }
    std::string Config() const { return m_dir / ".config/"; }

private:
    TempDir m_dir;
    ScopedEnv m_home;
    ScopedEnv m_config;
    ScopedEnv m_runtime;
};

} // namespace TestSupport
