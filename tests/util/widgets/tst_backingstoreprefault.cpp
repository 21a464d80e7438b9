#include "support/eventually.h"
#include "support/testmain.h"
#include "util/widgets/backingstoreprefault.h"

#include <QBackingStore>
#include <QPainter>
#include <QScreen>
#include <QWidget>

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

    QImage expected() const
    {
        QImage image(size(), QImage::Format_RGB32);
        QPainter painter(&image);
        drawPattern(&painter, rect());
        return image;
    }

    QImage onScreen() const { return screen()->grabWindow(winId()).toImage().convertToFormat(QImage::Format_RGB32); }

protected:
    void showEvent(QShowEvent *) override
    {
        if (!prefault)
            return;
        prefaultBackingStore(this);
        prepared = picture();
    }

    void paintEvent(QPaintEvent *) override
    {
        if (!painted)
            painted = picture();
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
    // between its show and its first paint, and a picture is prepared only for a window whose first paint keeps it.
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
        if (resizedTo.isValid())
            canvas.resize(resizedTo);
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        EVENTUALLY(canvas.painted != 0);
        QCOMPARE(canvas.painted == canvas.prepared, canvas.prepared != 0 && !resizedTo.isValid());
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
