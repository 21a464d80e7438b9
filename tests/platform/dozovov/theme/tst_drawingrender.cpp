// The icons' drawings are drawn by a renderer that the first drawing loads. This test does not link QtSvg, so the
// process maps it only through that renderer.

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zpicturestore.h"
#include "dozovov/theme/zresourceloader.h"
#include "dozovov/theme/zthemedicon_p.h"
#include "dozovov/theme/zthemeloader.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/testmain.h"

#include <QtTest>
#include <QtWidgets>

#include <cstring>

using namespace ZDrawHelper;

namespace {

/// Set in the second run: the folder where the first left the user's cache and what it drew.
constexpr char FirstRunVariable[] = "DROV_TEST_FIRST_DRAWINGS";
constexpr int Side = 48;
const char *const Themes[] = {ZThemeLoader::DefaultLightTheme, ZThemeLoader::DefaultDarkTheme};

bool mapsQtSvg()
{
    return test::readFile("/proc/self/maps").contains("libQt5Svg.so");
}

QImage drawDot()
{
    ZResourceLoader().resetDeviceDependentResources();
    return loadIcon("dot").pixmap(Side).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

/// The name under which the store keeps the dot as the current skin colours it.
QString keptName(const QImage &image)
{
    const ZThemedIcon::Picture drawing = ZThemedIcon::resolve("dot");
    const QByteArray bytes = test::readFile(drawing.path).replace("currentColor", drawing.color.name().toLatin1());
    return ZPictureStore::nameOf(bytes, image.size(), 255);
}

QString picturePath(const QString &folder, const char *theme)
{
    return folder + '/' + theme + ".pixels";
}

void writePixels(const QString &path, const QImage &image)
{
    test::writeFile(path, QByteArray(reinterpret_cast<const char *>(image.constBits()), int(image.sizeInBytes())));
}

QImage readPixels(const QString &path, const QSize &size)
{
    const QByteArray bytes = test::readFile(path);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (bytes.size() != image.sizeInBytes())
        return {};
    std::memcpy(image.bits(), bytes.constData(), size_t(bytes.size()));
    return image;
}

} // namespace

class TestDrawingRender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { (new ZLiteStyle)->setStyleToApp(); }

    // A first run draws the dot in each skin once it has loaded the renderer, in the skin's colour; a later run finds
    // both kept and shows the same pixels without ever loading it.
    void drawingsAreDrawnByTheRendererLoadedLateAndKeptWithoutIt()
    {
        if (const QByteArray first = qgetenv(FirstRunVariable); !first.isEmpty()) {
            const QString folder = QFile::decodeName(first);
            qputenv("XDG_CACHE_HOME", QFile::encodeName(folder + "/cache"));
            for (const char *theme : Themes) {
                QVERIFY(ZThemeLoader::instance()->setTheme(theme));
                const QImage kept = drawDot();
                QCOMPARE(kept, readPixels(picturePath(folder, theme), kept.size()));
            }
            QVERIFY(!mapsQtSvg());
            return;
        }

        const QTemporaryDir folder;
        qputenv("XDG_CACHE_HOME", QFile::encodeName(folder.path() + "/cache"));
        QVERIFY(!mapsQtSvg());
        QList<std::pair<QString, QImage>> drawn;
        for (const char *theme : Themes) {
            QVERIFY(ZThemeLoader::instance()->setTheme(theme));
            const QImage image = drawDot();
            QCOMPARE(image.size(), QSize(Side, Side));
            QCOMPARE(image.pixelColor(Side / 2, Side / 2), paletteColor("icon"));
            QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
            writePixels(picturePath(folder.path(), theme), image);
            drawn.append({keptName(image), image});
        }
        QVERIFY(drawn[0].second != drawn[1].second);
        QVERIFY(mapsQtSvg());
        for (const auto &[name, image] : drawn)
            QTRY_COMPARE_WITH_TIMEOUT(ZPictureStore::read(name, image.size()), image, test::Patience);

        QProcess second;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(FirstRunVariable, folder.path());
        second.setProcessEnvironment(environment);
        second.setProcessChannelMode(QProcess::ForwardedChannels);
        second.start(QCoreApplication::applicationFilePath(), {QTest::currentTestFunction()});
        QVERIFY(second.waitForFinished(3 * test::Patience));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
    }
};

DROV_GUI_TEST_MAIN(TestDrawingRender)
#include "tst_drawingrender.moc"
