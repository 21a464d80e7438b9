#include "dozovov/accessibility/mnemonics.h"
#include "dozovov/theme/zliteui.h"
#include "dozovov/widgets/zlitecontentdlg.h"
#include "headeravatar/prompts/zdrovchecknetdialog.h"
#include "support/testmain.h"
#include "util/widgets/accessibility/zaccessiblefactory.h"
#include "util/widgets/zdrovstyledialog.h"
#include "zrt/settings.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <functional>
#include <vector>

namespace {

QAccessibleInterface *seen(QWidget &widget)
{
    return QAccessible::queryAccessibleInterface(&widget);
}

// The names that reach assistive clients as new ones, past every filter of the shell's.
QStringList renamed;

QStringList shown;

void hear(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::NameChanged)
        renamed << event->accessibleInterface()->text(QAccessible::Name);
    if (event->type() == QAccessible::ObjectShow || event->type() == QAccessible::NameChanged)
        shown << event->accessibleInterface()->text(QAccessible::Name);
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
        QTest::newRow("key in brackets") << "No save(&N)"
                                         << "No save"
                                         << "Alt+N";
        QTest::newRow("key in brackets before dots") << "Open (&O)..."
                                                     << "Open..."
                                                     << "Alt+O";
        QTest::newRow("bracketed word") << "Size (&Large)"
                                        << "Size (Large)"
                                        << "Alt+L";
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

        // A press finds the button as the user does: in sight.
        button.setCheckable(true);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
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

    // A picture that has no name of its own is decoration, which a screen reader passes over; one with a name is read.
    void aNamelessPictureIsPassedOver()
    {
        QWidget window;
        QLabel icon(&window);
        icon.setPixmap(QPixmap(16, 16));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(seen(icon)->state().invisible);
        icon.setToolTip("Synced");
        QVERIFY(!seen(icon)->state().invisible);
        QCOMPARE(seen(icon)->text(QAccessible::Name), "Synced");

        // A text is never decoration, nor a picture that declares itself a control.
        QLabel text("Saved", &window);
        text.show();
        QVERIFY(!seen(text)->state().invisible);
        QLabel button(&window);
        button.setPixmap(QPixmap(16, 16));
        button.setProperty(ZLiteUi::Prop_CustomAccessibleRole, int(QAccessible::PushButton));
        button.show();
        QVERIFY(!seen(button)->state().invisible);
    }

    void anItemViewIsToldAsAControlThatTakesTheKeys_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("role");
        QTest::newRow("list") << "list" << int(QAccessible::List);
        QTest::newRow("tree") << "tree" << int(QAccessible::Tree);
        QTest::newRow("table") << "table" << int(QAccessible::Table);
    }

    // The toolkit tells nothing of an item view's state; here it is told as any control's, while its items stay the
    // toolkit's.
    void anItemViewIsToldAsAControlThatTakesTheKeys()
    {
        QFETCH(QString, kind);
        QFETCH(int, role);
        QWidget window;
        auto *before = new QPushButton("Before", &window);
        QAbstractItemView *view = nullptr;
        if (kind == "list") {
            auto *list = new QListWidget(&window);
            list->addItems({"Writer", "Spreadsheets"});
            view = list;
        } else if (kind == "tree") {
            auto *tree = new QTreeWidget(&window);
            tree->addTopLevelItems({new QTreeWidgetItem({"Writer"}), new QTreeWidgetItem({"Spreadsheets"})});
            view = tree;
        } else {
            auto *table = new QTableWidget(2, 1, &window);
            table->setItem(0, 0, new QTableWidgetItem("Writer"));
            table->setItem(1, 0, new QTableWidgetItem("Spreadsheets"));
            view = table;
        }
        view->setGeometry(0, 40, 200, 120);
        view->setAccessibleName("Ways to open");
        window.resize(220, 180);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus();

        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(view);
        QVERIFY(list && list->isValid());
        QCOMPARE(int(list->role()), role);
        QCOMPARE(list->text(QAccessible::Name), "Ways to open");
        QVERIFY(list->state().focusable);
        QVERIFY(!list->state().focused);
        QVERIFY(!list->state().invisible);
        view->setFocus();
        QTRY_VERIFY(list->state().focused);

        // The items, found below the view and by it.
        QVERIFY(list->tableInterface());
        QVERIFY(list->childCount() >= 2);
        bool found = false;
        for (int index = 0; index < list->childCount(); ++index) {
            QAccessibleInterface *item = list->child(index);
            QVERIFY(item);
            QCOMPARE(item->parent(), list);
            QCOMPARE(list->indexOfChild(item), index);
            found = found || item->text(QAccessible::Name) == "Spreadsheets";
        }
        QVERIFY(found);

        // Each item is told as its view's state makes it, found by its index, its place and the view's table alike.
        QAccessibleInterface *first = list->child(list->indexOfChild(list->tableInterface()->cellAt(0, 0)));
        QVERIFY(first);
        QCOMPARE(first->text(QAccessible::Name), "Writer");
        QCOMPARE(list->tableInterface()->cellAt(0, 0), first);
        QCOMPARE(list->child(list->indexOfChild(first)), first);
        QCOMPARE(list->childAt(first->rect().center().x(), first->rect().center().y()), first);
        QCOMPARE(first->tableCellInterface()->table(), list);
        view->setCurrentIndex(view->model()->index(0, 0));
        QVERIFY(first->state().focusable && first->state().selectable && !first->state().disabled);
        QVERIFY(first->state().focused);
        before->setFocus();
        QTRY_VERIFY(!list->state().focused);
        QVERIFY(!first->state().focused);
        view->setEnabled(false);
        QVERIFY(first->state().disabled);
        QVERIFY(!first->state().focusable && !first->state().selectable);
        view->setEnabled(true);
        QVERIFY(!first->state().invisible);

        // A row gone from the model takes its item with it, as a screen reader hears; those left are still told
        // through the view.
        QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
        const auto inactive = qScopeGuard([platform] { platform->setActive(false); });
        const QAccessible::Id firstId = QAccessible::uniqueId(first);
        view->model()->removeRow(0);
        QVERIFY(!QAccessible::accessibleInterface(firstId));
        // A tree lays its rows out again from the event loop.
        QTRY_COMPARE(list->tableInterface()->rowCount(), 1);
        QAccessibleInterface *left = list->tableInterface()->cellAt(0, 0);
        QVERIFY(left && left->isValid());
        QCOMPARE(left->text(QAccessible::Name), "Spreadsheets");
        QCOMPARE(list->child(list->indexOfChild(left)), left);

        view->hide();
        QVERIFY(list->state().invisible);
        QVERIFY(left->state().invisible);
        view->setFocusPolicy(Qt::NoFocus);
        QVERIFY(!list->state().focusable);
        // The view's interface and its items go with it.
        const QAccessible::Id id = QAccessible::uniqueId(list);
        delete view;
        QVERIFY(!QAccessible::accessibleInterface(id));
    }

    // A name set again as it was is not heard as new, nor one given to a window that does not show, which is heard as
    // it shows; any other is, also one that comes back to what it was before the window hid and showed again.
    // A dialog that draws its own title is heard by it as the dialog, not again as the label that shows it comes up.
    void aDialogsOwnTitleIsHeardOnce()
    {
        QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
        const auto inactive = qScopeGuard([platform] { platform->setActive(false); });
        shown.clear();
        ZDrovCheckNetDialog dialog(nullptr, ZLiteContentDlg::InformationIcon);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(shown.count("Check Cloud Service Env"), 1);
        QVERIFY(shown.contains("The cloud service environment is being tested, please wait..."));

        // One whose title changes as it shows is heard by the new title once too, where the toolkit tells nothing of
        // a window's new title and the label that draws it is passed over.
        ZDrovStyleDialog styled;
        ZLiteContentDlg content;
        const std::vector<std::pair<QDialog *, std::function<void(const QString &)>>> retitled = {
            {&styled, [&styled](const QString &title) { styled.setTitle(title); }},
            {&content, [&content](const QString &title) { content.setTitle(title); }},
        };
        for (const auto &[titled, setTitle] : retitled) {
            setTitle("Hint");
            titled->show();
            QVERIFY(QTest::qWaitForWindowExposed(titled));
            shown.clear();
            setTitle("Open tip");
            QVERIFY2(shown.count("Open tip") == 1, titled->metaObject()->className());
            titled->hide();
        }
    }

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
