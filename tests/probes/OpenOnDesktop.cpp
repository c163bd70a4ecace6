// Hands the link given on the command line to the desktop the way the dial
// commands do, on whatever platform Qt is started with; exit code 0 when the
// desktop took it. The phone-app test runs it on a private X server.

#include "dial/PhoneApp.h"

#include <QGuiApplication>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    return dial::openOnDesktop(argv[1]) ? 0 : 1;
}
