#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zpicturestore.h"
#include "dozovov/theme/zthemedicon_p.h"
#include "dozovov/theme/zthemeloader.h"
#include "support/busypointer.h"
#include "support/files.h"
#include "support/mounts.h"
#include "support/sandbox.h"
#include "support/screencursor.h"
#include "support/slowmount.h"
#include "support/testmain.h"
#include "support/virtualscreen.h"

#include <QApplication>
#include <QDir>
#include <QSet>
#include <QWidget>

// A picture that an earlier run kept is read on the thread of the windows as it is first painted: where the disk
// is slow to answer, the pointer over the windows says that the user waits.

namespace {

bool mayMount = false;

} // namespace

class TestSlowPictures : public QObject
{
    Q_OBJECT

    QWidget m_window;

private slots:
    void initTestCase()
    {
        if (!mayMount)
            QSKIP("the system lets this test mount nothing");
        QVERIFY(ZThemeLoader::instance()->setTheme(ZThemeLoader::DefaultLightTheme));
        QVERIFY(test::showUnderThePointer(m_window));
    }

    void aKeptPictureOnASlowDiskIsReadUnderTheBusyPointer()
    {
        const QSize size(48, 48);
        const ZThemedIcon::Picture drawing = ZThemedIcon::resolve("dot");
        const QByteArray drawn = test::readFile(drawing.path).replace("currentColor", drawing.color.name().toLatin1());
        const QString name = ZPictureStore::nameOf(drawn, size, 255);
        // What the earlier run kept differs from what the drawing gives, so that only a read can show it.
        QImage kept(size, QImage::Format_ARGB32_Premultiplied);
        kept.fill(QColor(255, 0, 0, 128));
        QVERIFY(ZPictureStore::write(name, kept));
        const QString fileName = name + ".picture";
        const QByteArray bytes = test::readFile(ZPictureStore::folder() + '/' + fileName);
        const auto mount = test::SlowMount::mount(ZPictureStore::folder(), fileName, bytes, 400);
        QVERIFY(mount);

        const test::ScreenCursor cursor;
        const quint32 normal = cursor.serial();
        QVERIFY(normal != 0);
        QImage painted;
        const QSet<quint32> shown =
            test::cursorsShownWhile([&] { painted = ZDrawHelper::loadIcon("dot").pixmap(size).toImage(); });

        QVERIFY(mount->answeredReads() > 0);
        QCOMPARE(painted.convertToFormat(QImage::Format_ARGB32_Premultiplied), kept);
        QVERIFY2(!(shown - QSet<quint32>{normal}).isEmpty(), "the pointer did not change while the picture was read");
        QCOMPARE(cursor.serial(), normal);
    }
};

int main(int argc, char **argv)
{
    mayMount = test::enterPrivateMounts();
    const test::Sandbox sandbox;
    const test::VirtualScreen screen;
    return test::run<TestSlowPictures, QApplication>(argc, argv);
}
#include "tst_slowpictures.moc"
