#include "forms/Pictures/Pictures.h"

#include <QImage>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Every picture a tool bar of either window asks for.
const std::vector<std::string> kNames = {
    "btnBackup",     "btnRestore",  "btnCustom",    "btnNew",         "btnEdit",
    "btnDelete",     "btnNotes",    "btnPrint",     "btnWhitePages",  "btnYellowPages",
    "btnChange",     "btnBusPhone", "btnHomePhone", "btnPreferences", "btnHelp",
    "btnSearchHelp", "btnHowHelp",  "btnAbout",     "btnExit",        "btnSave",
    "btnCancel",     "btnDateTime", "btnPreview",
};

// Neither empty nor a filled square: something was drawn, and the button
// face shows around it.
void expectDrawn(const QImage& image, const std::string& what) {
    int opaque = 0;
    int clear = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            opaque += alpha == 255;
            clear += alpha == 0;
        }
    EXPECT_GT(opaque, image.width() * image.height() / 8) << what;
    EXPECT_GT(clear, 0) << what;
}

TEST(Pictures, EveryToolBarItemHasItsOwnSixteenPixelPicture) {
    std::vector<QImage> images;
    for (const std::string& name : kNames) {
        const QPixmap pixmap = pictures::picture(name);
        ASSERT_FALSE(pixmap.isNull()) << name;
        EXPECT_EQ(pixmap.size(), QSize(16, 16)) << name;
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        expectDrawn(image, name);
        images.push_back(image);
    }
    for (size_t i = 0; i < images.size(); ++i)
        for (size_t j = i + 1; j < images.size(); ++j)
            EXPECT_NE(images[i], images[j]) << kNames[i] << " looks like " << kNames[j];
}

TEST(Pictures, EachPictureIsDrawnOnce) {
    for (const std::string& name : kNames)
        EXPECT_EQ(pictures::picture(name).cacheKey(), pictures::picture(name).cacheKey()) << name;
}

TEST(Pictures, UnknownNamesGiveNoPicture) {
    // The listing button has no picture of its own: it shows one of the two
    // listing pictures.
    for (const char* name : {"", "btnPages", "btnbackup", "btnBackup ", "BM_CHECK"})
        EXPECT_TRUE(pictures::picture(name).isNull()) << '"' << name << '"';
}

TEST(Pictures, ProgramPictureAtAnySizeAndInTheIcon) {
    for (int size : {16, 37, 48, 128}) {
        const QPixmap pixmap = pictures::programPicture(size);
        ASSERT_EQ(pixmap.size(), QSize(size, size));
        expectDrawn(pixmap.toImage().convertToFormat(QImage::Format_ARGB32),
                    "program picture " + std::to_string(size));
    }
    const QList<QSize> sizes = pictures::programIcon().availableSizes();
    for (int size : {16, 32, 48, 64, 128})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
}

} // namespace
