#pragma once
// A fresh per-user world for each test of the application: the profile, the
// autosave, the preview and the cache directories all under one temp
// directory, set before anything reads them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>

#include "platform/Paths.h"
#include "tests/common/TempDir.h"
#include "tests/ui/DialogTestSupport.h"

namespace cw::test {

class FreshUserDirs {
public:
    FreshUserDirs() {
        EnsureApplication();
        QApplication::setQuitOnLastWindowClosed(false);
    }

    std::string Path(const QString& name) const { return dir / name.toStdString(); }
    const std::string& Root() const { return dir.path(); }
    // Where the program keeps its profile, under this test's directory.
    std::string ProfileFile() const { return cw::ProfilePath(); }

private:
    TempDir dir;
    EnvOverride config{"XDG_CONFIG_HOME", dir.MakeDir("config")};
    EnvOverride state{"XDG_STATE_HOME", dir.MakeDir("state")};
    EnvOverride runtime{"XDG_RUNTIME_DIR", dir.MakeDir("runtime")};
    EnvOverride cache{"XDG_CACHE_HOME", dir.MakeDir("cache")};
};

}  // namespace cw::test
