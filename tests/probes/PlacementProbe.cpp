// Opens the main window on the program and settings folders given on the
// command line, on whatever platform and scale factor Qt is started with;
// prints where the window's frame lies and the screen's available area, in
// the window system's coordinates, then closes the window as the user would,
// so its settings are saved. The placement test runs it at scale 1 and 2.

#include "forms/Fmmain/Fmmain.h"
#include "platform/dialogs/Application.h"
#include "platform/rtl/Files.h"

#include <QScreen>
#include <cstdio>

int main(int argc, char** argv) {
    dialogs::Application app(argc, argv);
    if (argc != 3)
        return 2;
    rtl::setProgramDir(argv[1]);
    rtl::setWindowsDir(argv[2]);
    TfrmMain frm;
    frm.start();
    QApplication::processEvents();
    const QRect f = frm.frameGeometry();
    const QRect a = frm.screen()->availableGeometry();
    std::printf("frame %d %d %d %d\nscreen %d %d %d %d\n", f.x(), f.y(), f.width(), f.height(),
                a.x(), a.y(), a.width(), a.height());
    frm.close();
    return 0;
}
