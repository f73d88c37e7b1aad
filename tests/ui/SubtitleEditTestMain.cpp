// The runner's QApplication, made before any test runs (gtest_main provides
// main). It lives until the process ends, like any other suite's.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/SessionBus.h"

namespace {

using cw::KeepSessionBusFromAutolaunching;

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (QApplication::instance()) return;
        // As the program does, so that no test leaves a session bus running.
        KeepSessionBusFromAutolaunching();
        static int argc = 1;
        static char name[] = "test_ui";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
};

[[maybe_unused]] const auto* const kQtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
