#include "support/eventually.h"
#include "support/testmain.h"
#include "util/widgets/backingstoreprefault.h"

#include <QBackingStore>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <sys/mman.h>
#include <unistd.h>

#include <vector>

namespace {

void drawPattern(QPainter *painter, const QRect &rect)
{
    painter->fillRect(rect, QColor(20, 120, 140));
    painter->fillRect(QRect(10, 10, 50, 20), Qt::yellow);
    painter->fillRect(QRect(rect.width() - 30, rect.height() - 12, 25, 9), Qt::magenta);
}

// A top-level widget that prepares its picture as the main window does, when it is shown, and notes the picture that
// its first paint went into.
class Canvas : public QWidget
{
public:
    bool prefault = true;
    // Which image: its cache key without the count of its changes.
    qint64 prepared = 0;
    qint64 painted = 0;
    // The window's size when its picture was prepared, and at its first paint: the X server may still be at the size
    // of the show when the first paint comes, when it is busy, since a resize takes effect once it has answered.
    QSize preparedSize;
    QSize paintedSize;
    // The whole pages of the prepared picture.
    uchar *pages = nullptr;
    std::size_t pagesSize = 0;

    QImage expected() const
    {
        QImage image(size(), QImage::Format_RGB32);
        QPainter painter(&image);
        drawPattern(&painter, rect());
        return image;
    }

    // Whether all the pages of the prepared picture are in memory.
    bool prefaulted() const
    {
        std::vector<unsigned char> resident(pagesSize / std::size_t(sysconf(_SC_PAGESIZE)));
        return pages && mincore(pages, pagesSize, resident.data()) == 0
               && std::all_of(resident.begin(), resident.end(), [](unsigned char page) { return page & 1; });
    }

    QImage onScreen() const { return screen()->grabWindow(winId()).toImage().convertToFormat(QImage::Format_RGB32); }

protected:
    void showEvent(QShowEvent *) override
    {
        if (!prefault)
            return;
        prefaultBackingStore(this);
        prepared = picture();
        preparedSize = size();
        if (prepared) {
            const auto *image = static_cast<const QImage *>(backingStore()->paintDevice());
            const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
            const auto first = (std::uintptr_t(image->constBits()) + page - 1) & ~(page - 1);
            const auto end = (std::uintptr_t(image->constBits()) + std::size_t(image->sizeInBytes())) & ~(page - 1);
            pages = reinterpret_cast<uchar *>(first);
            pagesSize = end - first;
        }
    }

    void paintEvent(QPaintEvent *) override
    {
        if (!painted) {
            painted = picture();
            paintedSize = size();
        }
        QPainter painter(this);
        drawPattern(&painter, rect());
    }

private:
    qint64 picture() const
    {
        const QPaintDevice *device = backingStore() ? backingStore()->paintDevice() : nullptr;
        return device && device->devType() == QInternal::Image ? static_cast<const QImage *>(device)->cacheKey() >> 32
                                                               : 0;
    }
};

} // namespace

class BackingStorePrefaultTest : public QObject
{
    Q_OBJECT

private slots:
    void thePreparedPictureIsPainted_data()
    {
        QTest::addColumn<bool>("prefault");
        QTest::addColumn<Qt::WindowStates>("state");
        QTest::addColumn<QSize>("resizedTo");
        QTest::addColumn<bool>("prepares");
        QTest::newRow("as before") << false << Qt::WindowStates() << QSize() << false;
        QTest::newRow("prepared") << true << Qt::WindowStates() << QSize() << true;
        QTest::newRow("prepared, then made larger") << true << Qt::WindowStates() << QSize(520, 380) << true;
        QTest::newRow("prepared, then made smaller") << true << Qt::WindowStates() << QSize(200, 150) << true;
        // The window manager gives these their size once they are mapped.
        QTest::newRow("maximized") << true << Qt::WindowStates(Qt::WindowMaximized) << QSize() << false;
        QTest::newRow("full screen") << true << Qt::WindowStates(Qt::WindowFullScreen) << QSize() << false;
    }

    // What the screen shows is the same with a prepared picture as without, also when the window is resized
    // between its show and its first paint; a picture is prepared only for a window whose first paint keeps it, and
    // its pages are in memory before that paint.
    void thePreparedPictureIsPainted()
    {
        QFETCH(bool, prefault);
        QFETCH(Qt::WindowStates, state);
        QFETCH(QSize, resizedTo);
        QFETCH(bool, prepares);
        Canvas canvas;
        canvas.prefault = prefault;
        canvas.resize(420, 300);
        canvas.setWindowState(state);
        canvas.show();
        if (prepares && !resizedTo.isValid()) {
            // Without the event loop, which the first paint waits for.
            QElapsedTimer waited;
            waited.start();
            while (!canvas.prefaulted() && waited.elapsed() < 5000)
                usleep(1000);
            QVERIFY(canvas.prefaulted());
        }
        if (resizedTo.isValid())
            canvas.resize(resizedTo);
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        EVENTUALLY(canvas.painted != 0);
        // A picture of another size is never painted; one of the size of the first paint always is.
        QCOMPARE(canvas.painted == canvas.prepared, canvas.prepared != 0 && canvas.paintedSize == canvas.preparedSize);
        if (resizedTo.isValid() && canvas.paintedSize == resizedTo)
            QVERIFY(canvas.painted != canvas.prepared);
        QCOMPARE(canvas.prepared != 0, prepares);
        if (state)
            QVERIFY(canvas.width() > 420);
        EVENTUALLY(canvas.onScreen() == canvas.expected());
    }

    void aMinimizedWindowGetsNoPictureYet()
    {
        Canvas canvas;
        canvas.resize(420, 300);
        canvas.setWindowState(Qt::WindowMinimized);
        canvas.show();
        QVERIFY(!canvas.prepared);
        QCOMPARE(canvas.backingStore()->size(), QSize());
    }
};

DROV_GUI_TEST_MAIN(BackingStorePrefaultTest)
#include "tst_backingstoreprefault.moc"
