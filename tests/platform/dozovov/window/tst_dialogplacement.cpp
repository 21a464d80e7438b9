#include "dozovov/app/zcoreapplication.h"
#include "dozovov/window/foreignwindow.h"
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

private:
    std::unique_ptr<QWidget> m_owner;
};

DROV_APP_TEST_MAIN(tst_DialogPlacement, ZCoreApplication)
#include "tst_dialogplacement.moc"
