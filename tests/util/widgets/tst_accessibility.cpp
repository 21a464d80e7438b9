#include "dozovov/accessibility/mnemonics.h"
#include "dozovov/theme/zliteui.h"
#include "support/testmain.h"
#include "util/widgets/accessibility/zaccessiblefactory.h"
#include "zrt/settings.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

QAccessibleInterface *seen(QWidget &widget)
{
    return QAccessible::queryAccessibleInterface(&widget);
}

// The names that reach assistive clients as new ones, past every filter of the shell's.
QStringList renamed;

void hear(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::NameChanged)
        renamed << event->accessibleInterface()->text(QAccessible::Name);
}

QString nameOfADialog(const QString &title = "Title")
{
    QDialog dialog;
    dialog.setWindowTitle(title);
    return seen(dialog)->text(QAccessible::Name);
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

public:
    // Before the shell's filters, which pass on to it.
    AccessibilityTest() { QAccessible::installUpdateHandler(&hear); }

private slots:
    // The factory cannot be removed again, so its setting is tried first.
    void initTestCase()
    {
        zrt::ZCommonSettings settings;
        settings.setValue("Application Settings/AccessibilityEnable", false);
        ZAccessibleFactory::installWhileListened();
        ZAccessibleFactory::install();
        QCOMPARE(nameOfADialog(), "Title");
        // The shell names a dialog without a title by the word for it; the toolkit does not.
        QVERIFY(nameOfADialog(QString()) != "dialog");

        settings.remove("Application Settings/AccessibilityEnable");
        ZAccessibleFactory::install();
        // A dialog goes by its window's title, and without one by the word for it.
        QCOMPARE(nameOfADialog("&Open"), "Open");
        QCOMPARE(nameOfADialog(QString()), "dialog");
    }

    void mnemonics_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<QString>("hotKey");
        QTest::newRow("mnemonic") << "&Save"
                                  << "Save"
                                  << "Alt+S";
        QTest::newRow("literal") << "Cut && Paste"
                                 << "Cut & Paste"
                                 << "";
        QTest::newRow("both") << "A&&&B"
                              << "A&B"
                              << "Alt+B";
        QTest::newRow("trailing") << "A&"
                                  << "A&"
                                  << "";
    }

    void mnemonics()
    {
        QFETCH(QString, text);
        QTEST(accStripAmp(text), "spoken");
        QTEST(accHotKey(text), "hotKey");
    }

    void widgetTakesItsRoleAndNameFromProperties()
    {
        QPushButton hidden;
        hidden.setProperty(ZLiteUi::Prop_CustomAccessibleRole, 0);
        QVERIFY(!seen(hidden) || !seen(hidden)->isValid());

        QWidget window;
        QWidget tab(&window);
        tab.setProperty(ZLiteUi::Prop_CustomAccessibleRole, int(QAccessible::PushButton));
        tab.setObjectName("tab");
        QCOMPARE(seen(tab)->role(), QAccessible::PushButton);
        QCOMPARE(seen(tab)->text(QAccessible::Name), QString());
        tab.setFocusPolicy(Qt::TabFocus);
        QCOMPARE(seen(tab)->text(QAccessible::Name), "tab");
        tab.setToolTip("Tip");
        QCOMPARE(seen(tab)->text(QAccessible::Name), "Tip");
        tab.setProperty(ZLiteUi::Prop_TabFocusText, "Home");
        QCOMPARE(seen(tab)->text(QAccessible::Name), "Home");

        window.show();
        QVERIFY(!seen(tab)->state().offscreen);
        tab.resize(1, 40);
        QVERIFY(seen(tab)->state().offscreen);
    }

    void buttonOffersItsPrimaryAction()
    {
        QPushButton button("&Save");
        QAccessibleActionInterface *actions = seen(button)->actionInterface();
        QCOMPARE(seen(button)->text(QAccessible::Name), "Save");
        button.setDefault(true);
        QCOMPARE(seen(button)->text(QAccessible::Accelerator), "Enter");
        QCOMPARE(actions->actionNames().first(), QAccessibleActionInterface::pressAction());

        button.setCheckable(true);
        actions->doAction(actions->actionNames().first());
        QTRY_VERIFY(seen(button)->state().checked);

        button.setEnabled(false);
        QVERIFY(actions->actionNames().isEmpty());
        actions->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!button.isDown());

        button.setMenu(new QMenu(&button));
        QCOMPARE(seen(button)->role(), QAccessible::ButtonMenu);
    }

    void labelIsATextOrAPicture()
    {
        QWidget window;
        QLabel label("<b>File &amp;name</b>", &window);
        label.setBuddy(&window);
        QCOMPARE(seen(label)->text(QAccessible::Name), "File name");
        QCOMPARE(seen(label)->role(), QAccessible::StaticText);

        label.setPixmap(QPixmap(12, 10));
        QCOMPARE(seen(label)->role(), QAccessible::Graphic);
        QCOMPARE(seen(label)->imageInterface()->imageSize(), QSize(12, 10));
    }

    // A name set again as it was is not heard as new, nor one given to a window that does not show, which is heard as
    // it shows; any other is, also one that comes back to what it was before the window hid and showed again.
    void aNameIsHeardWheneverItIsNewToTheReader()
    {
        // As while a screen reader listens.
        QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
        const auto inactive = qScopeGuard([platform] { platform->setActive(false); });
        QLabel notice;
        notice.setWindowFlags(Qt::ToolTip);
        notice.setText("A");
        notice.show();
        QVERIFY(QTest::qWaitForWindowExposed(&notice));
        renamed.clear();
        for (const char *text : {"B", "B", "A"})
            notice.setText(text);
        QCOMPARE(renamed, QStringList({"B", "A"}));

        renamed.clear();
        notice.hide();
        notice.setText("B");
        notice.show();
        QVERIFY(QTest::qWaitForWindowExposed(&notice));
        notice.setText("B");
        QCOMPARE(renamed, QStringList());
        notice.setText("A");
        QCOMPARE(renamed, QStringList({"A"}));

        // Each item is renamed apart from the others and from its list.
        QListWidget list;
        list.addItems({"Same", "Same"});
        list.setAccessibleName("Same");
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        renamed.clear();
        for (const int child : {0, 1}) {
            QAccessibleEvent itemRenamed(&list, QAccessible::NameChanged);
            itemRenamed.setChild(child);
            QAccessible::updateAccessibility(&itemRenamed);
        }
        QCOMPARE(renamed, QStringList({"Same", "Same"}));
    }
};

DROV_GUI_TEST_MAIN(AccessibilityTest)

#include "tst_accessibility.moc"
