#include "dozovov/app/zcoreapplication.h"
#include "dozovov/window/dialogplacement.h"
#include "dozovov/window/foreignwindow.h"
#include "os/x11/windows.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/testmain.h"

#include <QDialog>
#include <QScreen>
#include <QWindow>

namespace {

const QRect OwnerPlace(100, 120, 800, 600);

struct Dialog : QDialog
{
    explicit Dialog(QWidget *owner)
        : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
    {
        resize(300, 200);
    }
};

QPoint centredOver(const QRect &owner, QSize size)
{
    QRect place({}, size);
    place.moveCenter(owner.center());
    return place.topLeft();
}

bool isMapped(QWidget *widget)
{
    return widget->windowHandle() && widget->windowHandle()->isExposed();
}

/// Moves a window as its user does, through the window manager, and waits until the toolkit knows.
bool moveByWindowManager(QWidget *window, QPoint to)
{
    test::xdotool({"windowmove", QString::number(window->winId()), QString::number(to.x()), QString::number(to.y())});
    return QTest::qWaitFor([&] { return window->pos() == to; }, test::Patience);
}

} // namespace

/// Frameless dialogs that their code leaves unplaced stand in the middle of their window; any other keeps its place.
class tst_DialogPlacement : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_owner = std::make_unique<QWidget>();
        m_owner->setGeometry(OwnerPlace);
    }

    void cleanup() { m_owner.reset(); }

    void unplacedDialogFollowsItsSize()
    {
        m_owner->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_owner.get()));
        Dialog dialog(m_owner.get());
        dialog.show();
        QCOMPARE(dialog.pos(), centredOver(m_owner->geometry(), dialog.size()));
        EVENTUALLY(isMapped(&dialog));
        dialog.resize(420, 260);
        QCOMPARE(dialog.pos(), centredOver(m_owner->geometry(), dialog.size()));
    }

    // Framed or not, a QDialog or a window that is a dialog of another, it stands in the middle of its window, and of
    // the screen without one, whatever the window manager would do with a window that nobody placed.
    void everyUnplacedDialogStandsInTheMiddle_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("frameless") << "frameless";
        QTest::newRow("framed") << "framed";
        QTest::newRow("a dialog window of another window") << "transient";
        QTest::newRow("framed, of no window") << "ownerless";
    }

    void everyUnplacedDialogStandsInTheMiddle()
    {
        QFETCH(QString, kind);
        m_owner->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_owner.get()));
        std::unique_ptr<QWidget> dialog;
        if (kind == "frameless")
            dialog = std::make_unique<Dialog>(m_owner.get());
        else if (kind == "framed")
            dialog = std::make_unique<QDialog>(m_owner.get());
        else if (kind == "ownerless")
            dialog = std::make_unique<QDialog>();
        else
            dialog = std::make_unique<QWidget>(nullptr, Qt::Dialog);
        dialog->resize(300, 200);
        if (kind == "transient") {
            dialog->winId();
            dialog->windowHandle()->setTransientParent(m_owner->windowHandle());
        }
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const QRect over = kind == "ownerless" ? QGuiApplication::primaryScreen()->availableGeometry() : OwnerPlace;
        const auto place = [&] { return os::windowGeometry(os::WindowId(dialog->winId())); };
        const auto centred = [&] { return (place().center() - over.center()).manhattanLength() <= 2; };
        QVERIFY2(
            QTest::qWaitFor(centred, test::Patience),
            qPrintable(QString("%1, %2 over %3, %4").arg(place().x()).arg(place().y()).arg(over.x()).arg(over.y())));
    }

    void placedDialogKeepsItsPlace_data()
    {
        QTest::addColumn<QString>("by");
        QTest::newRow("its code, before it shows") << "code before";
        QTest::newRow("its code, once it shows") << "code after";
        QTest::newRow("its user") << "user";
        QTest::newRow("its user, where its window was hidden as it showed") << "user, hidden owner";
    }

    void placedDialogKeepsItsPlace()
    {
        QFETCH(QString, by);
        const QPoint chosen(40, 50);
        if (!by.endsWith("hidden owner")) {
            m_owner->show();
            QVERIFY(QTest::qWaitForWindowExposed(m_owner.get()));
        }
        Dialog dialog(m_owner.get());
        if (by == "code before")
            dialog.move(chosen);
        dialog.show();
        EVENTUALLY(isMapped(&dialog));
        if (by == "code after")
            dialog.move(chosen);
        if (by.endsWith("hidden owner")) {
            m_owner->show();
            QVERIFY(QTest::qWaitForWindowExposed(m_owner.get()));
        }
        if (by.startsWith("user"))
            QVERIFY(moveByWindowManager(&dialog, chosen));
        BECOMES(dialog.pos(), chosen);

        dialog.resize(420, 260);
        QCOMPARE(dialog.pos(), chosen);
        // The toolkit places a dialog again as it shows unless its code has placed it.
        if (by.endsWith("hidden owner"))
            return;
        dialog.hide();
        dialog.show();
        QCOMPARE(dialog.pos(), chosen);
    }

    // A document's question stands over the shell's window, and in the middle of the screen once that has gone.
    void questionOverAnotherProgramsWindow()
    {
        m_owner->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_owner.get()));
        const QSize size(300, 200);
        BECOMES(dozovov::foreignWindowGeometry(m_owner->winId()), OwnerPlace);
        QCOMPARE(dozovov::centredOverForeignWindow(size, m_owner->winId()), centredOver(OwnerPlace, size));
        const WId gone = m_owner->winId();
        m_owner.reset();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        BECOMES(dozovov::centredOverForeignWindow(size, gone), centredOver(screen, size));
    }

    // A window that no screen shows goes back to the screen whose edge is nearest, however large the others are.
    void nearestScreenOfAWindow_data()
    {
        QTest::addColumn<QVector<QRect>>("screens");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<int>("nearest");
        const QRect large(0, 0, 3840, 2160);
        const QRect small(3840, 0, 1280, 1024);
        const QVector<QRect> side{large, small};
        QTest::newRow("none") << QVector<QRect>() << QRect(10, 10, 100, 100) << -1;
        QTest::newRow("on one") << side << QRect(4000, 100, 400, 300) << 1;
        QTest::newRow("most on the small one") << side << QRect(3700, 100, 600, 300) << 1;
        QTest::newRow("most on the large one") << side << QRect(3300, 100, 600, 300) << 0;
        // The small screen's middle lies nearer to the window's than the large one's does.
        QTest::newRow("just below the large one, by the small one") << side << QRect(3200, 2200, 600, 300) << 0;
        QTest::newRow("just below the small one") << side << QRect(4000, 1100, 600, 300) << 1;
        QTest::newRow("beyond the small one") << side << QRect(5300, 400, 800, 600) << 1;
        QTest::newRow("above both, nearer the large one") << side << QRect(1000, -900, 800, 600) << 0;
        QTest::newRow("equally far: the first")
            << QVector<QRect>{QRect(0, 0, 100, 100), QRect(300, 0, 100, 100)} << QRect(150, 0, 100, 100) << 0;
        QTest::newRow("far off, past int squares") << side << QRect(-2000000000, 0, 100, 100) << 0;
    }

    void nearestScreenOfAWindow()
    {
        QFETCH(QVector<QRect>, screens);
        QFETCH(QRect, window);
        QFETCH(int, nearest);
        QCOMPARE(dozovov::nearestOf(window, screens), nearest);
    }

private:
    std::unique_ptr<QWidget> m_owner;
};

DROV_APP_TEST_MAIN(tst_DialogPlacement, ZCoreApplication)
#include "tst_dialogplacement.moc"
