#pragma once
// A fresh per-user world for each test of the application: the profile, the
// autosave and the preview directories all under one temp directory, set
// before anything reads them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/Paths.h"
#include "ui/DialogTestSupport.h"

namespace cw::test {

class FreshUserDirs {
public:
    FreshUserDirs() {
        EXPECT_TRUE(dir.isValid());
        Set("XDG_CONFIG_HOME", "config");
        Set("XDG_STATE_HOME", "state");
        Set("XDG_RUNTIME_DIR", "runtime");
        EnsureApplication();
        QApplication::setQuitOnLastWindowClosed(false);
    }

    std::string Path(const QString& name) const { return dir.filePath(name).toStdString(); }
    // Where the program keeps its profile, under this test's directory.
    std::string ProfileFile() const { return cw::ProfilePath(); }

private:
    void Set(const char* variable, const char* sub) {
        const QString path = dir.filePath(QString::fromLatin1(sub));
        QDir().mkpath(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        ::setenv(variable, path.toLocal8Bit().constData(), 1);
    }

    QTemporaryDir dir;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace cw::test
