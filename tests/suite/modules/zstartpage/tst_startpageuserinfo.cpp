#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/account/zlumoipclogincache.h"
#include "dozovov/widgets/zlitebutton.h"
#include "headeravatar/panels/zdrovaccountpanelproxy.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "pages/model/zdrovstartpageproxysubpage.h"
#include "support/eventually.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/widgets/accessibility/zaccessiblefactory.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocument>

// The start page's account entry, in the real start page, as the account that the cloud service reports changes.

namespace {

const QString Name = QStringLiteral("<u>Eve</u><font color=red>ADMIN</font>");

QString pictureFile(const QTemporaryDir &folder, const QString &name, const QColor &colour)
{
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = folder.filePath(name);
    return picture.save(path, "PNG") ? path : QString();
}

void signIn(const QString &picture, const QString &name = Name)
{
    ZLumoIpcLoginCache login;
    login.isLogined = true;
    login.userID = "7";
    login.userName = name;
    login.thumbnailLocalPath = picture;
    drovApp->cloudService()->setLoginInfo(login);
}

/// The colour at the middle of the picture that the label shows; invalid without one.
QColor middleOf(const QLabel *picture)
{
    const QImage image = picture->pixmap(Qt::ReturnByValue).toImage();
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class TestStartPageUserInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::setSwitches({{"Account", true}});
        ZAccessibleFactory::install();
    }

    // A guest signs in with the button; an account shows its picture, which follows a change, and its name as it
    // reads, cut short where it is long; signing out brings the button back.
    void theEntryFollowsTheAccount()
    {
        QTemporaryDir folder;
        const QString red = pictureFile(folder, "red.png", Qt::red);
        const QString blue = pictureFile(folder, "blue.png", Qt::blue);
        QVERIFY(!red.isEmpty() && !blue.isEmpty());
        const test::TabbedWindow window;
        window->centralArea()->startPageProxySubPage()->activate({}, true);
        EVENTUALLY(window->findChild<QWidget *>("ZStartPage_UserInfoWidget"));
        const QWidget *entry = window->findChild<QWidget *>("ZStartPage_UserInfoWidget");
        QVERIFY(entry->isVisible());
        const auto *button = entry->findChild<ZLiteButton *>();
        QList<QLabel *> labels = entry->findChildren<QLabel *>();
        QCOMPARE(labels.size(), 2);
        const QLabel *picture = labels.first()->text().isEmpty() ? labels.first() : labels.last();
        const QLabel *name = picture == labels.first() ? labels.last() : labels.first();
        QVERIFY(button->isVisible() && !button->icon().isNull());
        QCOMPARE(button->text(), QString("login now"));
        QVERIFY(!picture->isVisible() && !name->isVisible());

        signIn(red);
        EVENTUALLY(name->isVisible());
        QVERIFY(!button->isVisible() && picture->isVisible());
        QCOMPARE(name->text(), Name);
        QCOMPARE(name->textFormat(), Qt::PlainText);
        QCOMPARE(middleOf(picture), QColor(Qt::red));

        // A new picture comes with the account's information.
        signIn(blue);
        emit drovApp->getAccountSDK()->userInfoChanged();
        QCOMPARE(middleOf(picture), QColor(Qt::blue));
        // An account whose picture cannot be read has the default face.
        QVERIFY(QFile::remove(blue));
        emit drovApp->getAccountSDK()->userInfoChanged();
        const QImage face = picture->pixmap(Qt::ReturnByValue).toImage();
        int drawn = 0;
        for (int y = 0; y < face.height(); ++y) {
            for (int x = 0; x < face.width(); ++x)
                drawn += face.pixelColor(x, y).alpha() > 128 && face.pixelColor(x, y) != QColor(Qt::blue);
        }
        QVERIFY(drawn > 10);

        // A name too long for the page is cut short and told in full by the tooltip.
        signIn(QString(), Name.repeated(10));
        emit drovApp->getAccountSDK()->userInfoChanged();
        QVERIFY(name->text().endsWith(QChar(0x2026)) && Name.repeated(10).startsWith(name->text().chopped(1)));
        QVERIFY(name->width() < entry->window()->width() / 2);
        QTextDocument tip;
        tip.setHtml(name->toolTip());
        QCOMPARE(tip.toPlainText(), Name.repeated(10));

        drovApp->cloudService()->setLoginInfo({});
        EVENTUALLY(button->isVisible());
        QVERIFY(!picture->isVisible() && !name->isVisible());
    }

    // The entry is a push button to a screen reader, whose press does what a click does: a guest's reaches the
    // entry's login button, a member's opens the account panel as Enter does.
    void aScreenReaderPressesTheEntry()
    {
        const test::TabbedWindow window;
        window->centralArea()->startPageProxySubPage()->activate({}, true);
        EVENTUALLY(window->findChild<QWidget *>("ZStartPage_UserInfoWidget"));
        QWidget *entry = window->findChild<QWidget *>("ZStartPage_UserInfoWidget");
        auto *button = entry->findChild<ZLiteButton *>();
        // The login itself would start the cloud service.
        QObject::disconnect(button, &ZLiteButton::clicked, entry, nullptr);
        QSignalSpy loginClicks(button, &ZLiteButton::clicked);
        QAccessibleInterface *seen = QAccessible::queryAccessibleInterface(entry);
        QCOMPARE(seen->role(), QAccessible::PushButton);
        QAccessibleActionInterface *actions = seen->actionInterface();
        QCOMPARE(actions->actionNames().value(0), QAccessibleActionInterface::pressAction());
        actions->doAction(QAccessibleActionInterface::pressAction());
        EVENTUALLY(loginClicks.size() == 1);

        signIn(QString());
        EVENTUALLY(!button->isVisible());
        QSignalSpy panels(ZDrovAccountPanelProxy::getInstance(), &ZDrovAccountPanelProxy::sigAccountPanelShow);
        actions->doAction(QAccessibleActionInterface::pressAction());
        EVENTUALLY(panels.size() == 1);
        QCOMPARE(loginClicks.size(), 1);
        ZDrovAccountPanelProxy::getInstance()->hideAccountPanel();
        drovApp->cloudService()->setLoginInfo({});
        EVENTUALLY(button->isVisible());
    }

    // Signed in, the entry answers the pointer as the guest's button does: it looks otherwise under the pointer, and
    // otherwise again while pressed, until the pointer is dragged off it.
    void theSignedInEntryLooksPointedAtAndPressed()
    {
        const test::TabbedWindow window;
        window->centralArea()->startPageProxySubPage()->activate({}, true);
        EVENTUALLY(window->findChild<QWidget *>("ZStartPage_UserInfoWidget"));
        QWidget *entry = window->findChild<QWidget *>("ZStartPage_UserInfoWidget");
        signIn(QString(), "Eve");
        EVENTUALLY(!entry->findChild<ZLiteButton *>()->isVisible());
        // Laid out for the name, which shows whole.
        const auto shown = [entry] {
            for (const QLabel *label : entry->findChildren<QLabel *>()) {
                if (label->text() == "Eve")
                    return label->isVisible() && label->width() >= label->sizeHint().width();
            }
            return false;
        };
        EVENTUALLY(shown());
        QCursor::setPos(window->mapToGlobal(QPoint(window->width() / 2, window->height() - 10)));
        EVENTUALLY(!entry->underMouse());
        const QImage idle = entry->grab().toImage();

        QCursor::setPos(entry->mapToGlobal(entry->rect().center()));
        EVENTUALLY(entry->underMouse());
        const QImage pointed = entry->grab().toImage();
        QVERIFY(pointed != idle);

        QTest::mousePress(entry, Qt::LeftButton, {}, entry->rect().center());
        const QImage pressed = entry->grab().toImage();
        QVERIFY(pressed != pointed && pressed != idle);
        // Dragged off and let go there, it is not pressed, and opens nothing.
        const QPoint off(entry->width() + 20, entry->height() / 2);
        QMouseEvent drag(QEvent::MouseMove, off, entry->mapToGlobal(off), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(entry, &drag);
        QCOMPARE(entry->grab().toImage(), pointed);
        QSignalSpy panels(ZDrovAccountPanelProxy::getInstance(), &ZDrovAccountPanelProxy::sigAccountPanelShow);
        QTest::mouseRelease(entry, Qt::LeftButton, {}, off);
        QCOMPARE(entry->grab().toImage(), pointed);
        QCOMPARE(panels.size(), 0);

        drovApp->cloudService()->setLoginInfo({});
        EVENTUALLY(entry->findChild<ZLiteButton *>()->isVisible());
    }
};

DROV_APP_TEST_MAIN(TestStartPageUserInfo, test::ShellApplication)
#include "tst_startpageuserinfo.moc"
