#include "app/zdrovapplication.h"
#include "dozovov/theme/zliteui.h"
#include "style/skin/zdrovskin.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "tabs/menus/zplexaclosetipswidget.h"
#include "tabs/menus/zplexafakebtntabmenu.h"
#include "tabs/menus/ztempleteshopclosetipswidget.h"
#include "tabs/menus/ztempleteshopfakebtntabmenu.h"

#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>
#include <QWidgetAction>

namespace {

constexpr char LongText[] = "No longer the default display";

/// A row in a window of its own, on screen.
template <typename Row>
struct ShownRow
{
    explicit ShownRow(int top)
    {
        QCursor::setPos(0, 0);
        window.setGeometry(200, top, 260, 60);
        row->setText(LongText);
        row->setGeometry(0, 0, 260, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    /// The colour of the tick column's middle, which only the row itself paints.
    QColor tickColumn() const
    {
        const QImage picture = row->grab().toImage();
        return picture.pixelColor(QPoint(4, picture.height() / 2) * picture.devicePixelRatio());
    }

    QWidget window;
    Row *row = new Row(&window);
};

} // namespace

/// The close-forever rows of the store buttons' menus: how they look under the pointer.
class TestStoreMenuRows : public QObject
{
    Q_OBJECT

private slots:
    void theRowsShowTheirHoverUnderThePointer_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::newRow("light") << "2019white";
        QTest::newRow("dark") << "2019white_dark";
    }

    void theRowsShowTheirHoverUnderThePointer()
    {
        QFETCH(QString, skin);
        drovApp->drovSkin()->switchSkin(skin, false, false, false);
        ShownRow<ZPlexaCloseTipsWidget> plexa(200);
        ShownRow<ZTempleteShopCloseTipsWidget> shop(300);
        const QColor plexaPlain = plexa.tickColumn();
        const QColor shopPlain = shop.tickColumn();

        QCursor::setPos(plexa.row->mapToGlobal(plexa.row->rect().center()));
        QVERIFY(plexa.tickColumn() != plexaPlain);
        QCOMPARE(shop.tickColumn(), shopPlain);
        QCursor::setPos(shop.row->mapToGlobal(shop.row->rect().center()));
        QVERIFY(shop.tickColumn() != shopPlain);
        QCOMPARE(plexa.tickColumn(), plexaPlain);
    }

    void aClickOnTheRowTriggersItsItem_data()
    {
        QTest::addColumn<bool>("plexa");
        QTest::newRow("template store") << true;
        QTest::newRow("template shop") << false;
    }

    // The row is a widget of its own: the pointer resting on it selects its item, and a click on it reaches the menu
    // as a choice of that item.
    void aClickOnTheRowTriggersItsItem()
    {
        QFETCH(bool, plexa);
        QCursor::setPos(0, 0);
        std::unique_ptr<ZDrovMenu> menu;
        if (plexa)
            menu = std::make_unique<ZPlexaFakeBtnTabMenu>(nullptr);
        else
            menu = std::make_unique<ZTempleteShopFakeBtnTabMenu>(nullptr);
        menu->loadDefaults();
        auto *item = menu->findChild<QWidgetAction *>("closeForeverAction");
        QVERIFY(item && item->defaultWidget());
        QSignalSpy chosen(item, &QAction::triggered);
        menu->popup(QPoint(300, 300));
        QVERIFY(QTest::qWaitForWindowExposed(menu.get()));

        // Each item that the arrow keys reach is heard by its name, the row's too.
        QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(menu.get());
        for (int index = 0; index < heard->childCount(); ++index) {
            const QAccessibleInterface *child = heard->child(index);
            if (child->role() == QAccessible::MenuItem)
                QVERIFY2(!child->text(QAccessible::Name).isEmpty(), qPrintable(QString::number(index)));
        }
        QCOMPARE(heard->child(menu->actions().indexOf(item))->text(QAccessible::Name),
                 static_cast<ZStoreCloseTipsWidget *>(item->defaultWidget())->textLabel()->text());
        QWidget *row = item->defaultWidget();
        // Only the template store's row reads its text out to the keyboard's focus.
        const QString spoken = row->property(ZLiteUi::Prop_TabFocusText).toString();
        QCOMPARE(spoken, plexa ? static_cast<ZStoreCloseTipsWidget *>(row)->textLabel()->text() : QString());
        QVERIFY(!plexa || !spoken.isEmpty());
        const QPoint middle = row->rect().center();
        QCursor::setPos(row->mapToGlobal(middle));
        QTRY_COMPARE(menu->activeAction(), item);
        QTest::mouseClick(row, Qt::LeftButton, {}, middle);
        QCOMPARE(chosen.size(), 1);
        QTRY_VERIFY(!menu->isVisible());
    }
};

DROV_APP_TEST_MAIN(TestStoreMenuRows, test::ShellApplication)
#include "tst_storemenurows.moc"
