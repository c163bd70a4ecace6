// main() of the form tests: Qt's offscreen platform, the program's
// Application (so escaped exceptions reach the error report), US formats.

#include "platform/dialogs/Application.h"
#include "platform/intl/Intl.h"

#include <QFont>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    dialogs::Application app(argc, argv);
    intl::formats() = intl::FormatSettings{};
    return RUN_ALL_TESTS();
}
