/*
 * Checks a button that shows only while it is both wanted and expanded, and the static registry
 * that such widgets join when built. The registry test runs the event loop to its end, after which
 * the registry stays closed.
 */
#include "mainwindow/header/zdrovcollapsablewidget.h"
#include "support/testmain.h"

#include <QPushButton>

using Button = ZDrovCollapsableWidget<QPushButton>;
using Registry = ZDrovCollapsableStaticPrivate;

class TestCollapsableWidget : public QObject
{
    Q_OBJECT

private slots:
    void showsOnlyWhileWantedAndExpanded()
    {
        QWidget row;
        Button button("Store", &row);
        row.show();
        const int width = button.sizeHint().width();
        QCOMPARE(button.collapsableWidth(), width);

        button.collapse();
        // Collapsing twice counts once: the single expand() below brings the button back. The
        // show() in between is only remembered.
        button.collapse();
        button.show();
        QVERIFY(!button.isVisible());
        QCOMPARE(button.collapsedSubControls(), QList<int>{1});
        QCOMPARE(button.collapsableWidth(), 0);
        QCOMPARE(button.expandableWidth(), width);
        button.expand();
        QVERIFY(button.isVisible());

        button.collapse();
        button.hide();
        button.expand();
        QVERIFY(!button.isVisible());
    }

    void registryKeepsTheOrderAndClosesAtTheEnd()
    {
        auto first = std::make_unique<Button>();
        Button second;
        QWidget stranger;
        // The button is registered already, so this must not list it twice.
        Registry::registerCollapsable(&second, &second);
        Registry::moveCollapsableToFront(&stranger);
        Registry::moveCollapsableToFront(&second);
        QCOMPARE(Registry::collapsables(), (QList<QPointer<QWidget>>{&second, first.get()}));
        QCOMPARE(Registry::collapsableOf(&second), &second);
        QVERIFY(!Registry::collapsableOf(&stranger));

        // Quitting the loop emits aboutToQuit. Afterwards lookups give null and new widgets are
        // not added, while a destroyed one still leaves the list.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        const Button late;
        first.reset();
        QVERIFY(!Registry::collapsableOf(&second));
        QCOMPARE(Registry::collapsables(), QList<QPointer<QWidget>>{&second});
    }
};

DROV_GUI_TEST_MAIN(TestCollapsableWidget)
#include "tst_collapsablewidget.moc"
