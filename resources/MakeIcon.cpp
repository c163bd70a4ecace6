// Writes the program's picture as the PNG icon the desktop entry names, so
// menus and launchers show the same picture as the program's windows.

#include "forms/Pictures/Pictures.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: orvandy-make-icon SIZE FILE.png\n");
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const int size = std::atoi(argv[1]);
    if (size < 16 || !pictures::programPicture(size).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "orvandy-make-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
