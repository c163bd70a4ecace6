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
        ASSERT_FALSE(pictures::picture(name).isNull()) << name;
        const QPixmap pixmap = pictures::picture(name).pixmap(QSize(16, 16), 1.0);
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

// At a scale factor of 2 a 16-pixel button shows 32 device pixels: drawn at
// that size, with detail a 16-pixel image blown up has not (which would repeat
// every pixel in a 2 by 2 block).
TEST(Pictures, AtTwiceTheDensityEachPictureIsDrawnAtTheDevicesPixels) {
    for (const std::string& name : kNames) {
        const QPixmap sharp = pictures::picture(name).pixmap(QSize(16, 16), 2.0);
        EXPECT_EQ(sharp.size(), QSize(32, 32)) << name;
        EXPECT_EQ(sharp.devicePixelRatio(), 2.0) << name;
        const QImage image = sharp.toImage().convertToFormat(QImage::Format_ARGB32);
        expectDrawn(image, name);
        int blocksWithDetail = 0;
        for (int y = 0; y < 32; y += 2)
            for (int x = 0; x < 32; x += 2) {
                const QRgb p = image.pixel(x, y);
                blocksWithDetail += image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p ||
                                    image.pixel(x + 1, y + 1) != p;
            }
        EXPECT_GT(blocksWithDetail, 16) << name;
        // A disabled button gets its faded form at the same resolution.
        const QPixmap faded = pictures::picture(name).pixmap(QSize(16, 16), 2.0, QIcon::Disabled);
        EXPECT_EQ(faded.size(), QSize(32, 32)) << name;
        EXPECT_NE(faded.toImage().convertToFormat(QImage::Format_ARGB32), image) << name;
    }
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
