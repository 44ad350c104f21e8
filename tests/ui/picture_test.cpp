/*
 * Tests picture loading and drawing. LoadPicture and DecodePng turn PNG files or bytes into
 * QImages, giving a null image for each bad input tried here. At ratios 1.5 and 2.0, LoadPicture
 * reads a readable @2x sibling. PictureBatch loads a list of paths up front and can prepare copies
 * fitted to box sizes, and PictureBoxEx and DrawPictureFitted paint the results. A one-pixel
 * checkerboard is used because any resampling would grey it.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include "text/code_page.h"
#include "ui/controls/picture_box_ex.h"
#include "ui/paint/picture.h"
#include "ui/paint/picture_batch.h"
#include "ui/paint/picture_paint.h"
#include "ui/paint/text_bridge.h"

namespace korvane::ui {
namespace {

// Encodes the image as PNG in memory, so decoding can be tested without files; the truncated and
// corrupted cases are cut from these bytes.
QByteArray PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

std::span<const std::uint8_t> Span(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

// A 5x3 transparent image with three set pixels: opaque ones at (0,0) and (4,2), and a
// half-transparent one (alpha 0x80) at (2,1).
QImage Sample() {
    QImage image(5, 3, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixel(0, 0, qRgba(0x1D, 0x9B, 0xFB, 0xFF));
    image.setPixel(4, 2, qRgba(0xF5, 0x22, 0x2D, 0xFF));
    image.setPixel(2, 1, qRgba(0x80, 0x40, 0x20, 0x80));
    return image;
}

// With transparency, and without (a PNG with no alpha channel, read as opaque pixels).
TEST(PictureTest, GoodPngDecodesToItsPixels) {
    // Converting to RGB32 makes every pixel opaque, so the PNG is saved without alpha, and the
    // decoded image must report no alpha channel either.
    QImage opaque = Sample().convertToFormat(QImage::Format_RGB32);
    opaque.setPixel(1, 1, qRgb(0x00, 0x00, 0x00));
    for (const QImage& sample : {Sample(), opaque}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sample.png"));
        ASSERT_TRUE(sample.save(path));

        const QImage decoded = LoadPicture(path);
        ASSERT_EQ(decoded.size(), QSize(5, 3));
        EXPECT_EQ(decoded.hasAlphaChannel(), sample.hasAlphaChannel());
        const QImage expected = sample.convertToFormat(QImage::Format_ARGB32);
        const QImage actual = decoded.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                const QRgb want = expected.pixel(x, y);
                const QRgb got = actual.pixel(x, y);
                EXPECT_EQ(qAlpha(got), qAlpha(want)) << x << "," << y;
                // Colour is compared only at fully opaque pixels, since the half-transparent one's
                // colour may not survive storage exactly.
                if (qAlpha(want) == 0xFF) {
                    EXPECT_EQ(got, want) << x << "," << y;
                }
            }
        }
    }
}

TEST(PictureTest, BadPicturesGiveAnEmptyImage) {
    const QByteArray good = PngBytes(Sample());
    // The cases are empty input, plain text, half of a valid file, and a valid 8-byte PNG
    // signature followed by 0xFF bytes.
    const QByteArray cases[] = {
        QByteArray(), QByteArray("not a picture at all"),
        good.left(good.size() / 2),             // truncated
        good.left(8) + QByteArray(64, '\xff'),  // signature, then garbage
    };
    for (const QByteArray& bytes : cases) {
        EXPECT_TRUE(DecodePng(Span(bytes)).isNull()) << bytes.size();
    }
    EXPECT_TRUE(LoadPicture(QStringLiteral(":/assets/no_such_picture.png")).isNull());
    EXPECT_TRUE(LoadPicture(QString()).isNull());

    PictureBoxEx box;
    box.resize(40, 40);
    box.SetPicturePath(QStringLiteral("/nonexistent/picture.png"));
    EXPECT_TRUE(box.Picture().isNull());
    box.grab();  // paints nothing, and does not crash
}

TEST(TextBridgeTest, ClientTextRoundTripsThroughQString) {
    const std::string client = text::Utf8ToLocal("信息：以下为公告内容\r\n");
    const QString text = ToQString(client);
    EXPECT_EQ(text, QStringLiteral("信息：以下为公告内容\r\n"));
    EXPECT_EQ(FromQString(text), client);
    EXPECT_TRUE(ToQString("").isEmpty());
    EXPECT_EQ(FromQString(QString()), "");
}

// A 1-pixel checkerboard: any resampling on the way to the screen greys it.
QImage Checkerboard(QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            image.setPixel(x, y, (x + y) % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    return image;
}

TEST(PictureTest, HighRatioReadsTheDoubleResolutionPictureBesideThePlainOne) {
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("pic.png"));
    ASSERT_TRUE(Sample().save(plain));
    // The @2x sibling is a 10x6 checkerboard, twice the 5x3 plain picture, so a loaded size of
    // 10x6 shows which file was read.
    ASSERT_TRUE(Checkerboard(QSize(10, 6)).save(dir.filePath(QStringLiteral("pic@2x.png"))));
    const QString alone = dir.filePath(QStringLiteral("alone.png"));
    ASSERT_TRUE(Sample().save(alone));
    const QString brokenDouble = dir.filePath(QStringLiteral("broken.png"));
    ASSERT_TRUE(Sample().save(brokenDouble));
    // broken.png is a valid picture, but its @2x sibling is not a PNG, so at ratio 2 the plain 5x3
    // file must be used.
    QFile broken(dir.filePath(QStringLiteral("broken@2x.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("folder.d"))));
    const QString noExtension = dir.filePath(QStringLiteral("folder.d/pic"));
    ASSERT_TRUE(Sample().save(noExtension, "PNG"));

    struct Case {
        QString path;
        qreal ratio;
        QSize pixels;
        qreal pictureRatio;
    };
    const Case cases[] = {
        {plain, 2.0, QSize(10, 6), 2.0},       {plain, 1.5, QSize(10, 6), 2.0},
        {plain, 1.0, QSize(5, 3), 1.0},        {alone, 2.0, QSize(5, 3), 1.0},
        {brokenDouble, 2.0, QSize(5, 3), 1.0}, {noExtension, 2.0, QSize(5, 3), 1.0},
    };
    for (const Case& c : cases) {
        const QImage picture = LoadPicture(c.path, c.ratio);
        EXPECT_EQ(picture.size(), c.pixels) << c.path.toStdString() << " at " << c.ratio;
        EXPECT_EQ(picture.devicePixelRatio(), c.pictureRatio) << c.path.toStdString();
        EXPECT_EQ(picture.deviceIndependentSize().toSize(), QSize(5, 3)) << c.path.toStdString();
    }
}

TEST(PictureTest, BatchGivesEachPathThePictureLoadPictureGives) {
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("pic.png"));
    ASSERT_TRUE(Sample().save(plain));
    ASSERT_TRUE(Checkerboard(QSize(10, 6)).save(dir.filePath(QStringLiteral("pic@2x.png"))));
    const QString missing = dir.filePath(QStringLiteral("missing.png"));

    // plain is listed twice and missing once. The batch still answers plain with its @2x picture,
    // and gives null for the missing file and for a path never listed.
    PictureBatch batch({plain, missing, plain}, 2.0);
    const QImage picture = batch.Get(plain);
    EXPECT_EQ(picture.size(), QSize(10, 6));
    EXPECT_EQ(picture.devicePixelRatio(), 2.0);
    EXPECT_EQ(batch.Get(plain), picture);  // asked again
    EXPECT_TRUE(batch.Get(missing).isNull());
    EXPECT_TRUE(batch.Get(dir.filePath(QStringLiteral("never-asked.png"))).isNull());
}

// The batch scales a picture box's picture ahead; the box draws it exactly as it would have
// scaled it itself, and a picture given no box has no scaled copy.
TEST(PictureTest, BoxGivenItsFittedPictureDrawsAsItWouldScaleIt) {
    QTemporaryDir dir;
    const QString boxed = dir.filePath(QStringLiteral("boxed.png"));
    const QString loose = dir.filePath(QStringLiteral("loose.png"));
    ASSERT_TRUE(Checkerboard(QSize(40, 24)).save(boxed));
    ASSERT_TRUE(Sample().save(loose));

    // boxed is fitted into 15x12 keeping its shape: 40x24 scaled to 15 wide is 24*15/40 = 9 high,
    // hence 15x9.
    PictureBatch batch({boxed, loose}, 1.0, {{boxed, QSize(15, 12)}});
    ASSERT_EQ(batch.Fitted(boxed).size(), QSize(15, 9));
    EXPECT_TRUE(batch.Fitted(loose).isNull());

    PictureBoxEx seeded;
    PictureBoxEx scaling;
    for (PictureBoxEx* box : {&seeded, &scaling}) {
        box->setGeometry(0, 0, 15, 12);
    }
    // seeded gets the prefitted copy, while scaling fits the picture itself; identical grabs show
    // both ways draw the same pixels.
    seeded.SetPicture(batch.Get(boxed), batch.Fitted(boxed));
    scaling.SetPicture(batch.Get(boxed));
    EXPECT_EQ(seeded.grab().toImage(), scaling.grab().toImage());

    // No size to scale to gives no picture, rather than halving for ever.
    EXPECT_TRUE(ScalePicture(Checkerboard(QSize(8, 8)), QSize(0, 0)).isNull());
}

TEST(PictureTest, DoubleResolutionPictureFillsItsBoxPixelForPixelAtRatioTwo) {
    QImage picture = Checkerboard(QSize(40, 24));
    picture.setDevicePixelRatio(2.0);
    QImage screen(QSize(40, 24), QImage::Format_ARGB32_Premultiplied);
    screen.setDevicePixelRatio(2.0);
    screen.fill(Qt::red);
    QPixmap cache;
    {
        QPainter painter(&screen);
        // At ratio 2 the 40x24 picture is 20x12 logical, exactly the rectangle, so it must be
        // copied pixel for pixel. Any scaling would grey the checkerboard, and any gap would leave
        // the red fill showing.
        DrawPictureFitted(painter, QRect(0, 0, 20, 12), picture, cache, 2.0);
    }
    const QImage want = Checkerboard(QSize(40, 24));
    const QImage got = screen.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(got.pixel(x, y), want.pixel(x, y)) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace korvane::ui
