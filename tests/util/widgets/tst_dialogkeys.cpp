#include "cloud/files/zsendmydevicedialog.h"
#include "dozovov/widgets/zliteclosebutton.h"
#include "dozovov/widgets/zlitecontentdlg.h"
#include "headeravatar/prompts/zdrovchecknetdialog.h"
#include "headeravatar/prompts/zdrovnewfiletocloudguidedlg.h"
#include "headeravatar/prompts/zdrovunloginexitdlg.h"
#include "loadingpage/exception/zexceptionuimanager.h"
#include "mainwindow/dialogs/zxunsupportedformatdlg.h"
#include "plugins/guide/zstartupguidepaneadvertise.h"
#include "plugins/loadwidget/zdrovpluginloadwidget.h"
#include "plugins/loadwidget/zdrovpluginloadwidget_ostrel.h"
#include "startup/shortcuts/zdrovcreatefastlinkdialog.h"
#include "support/atscale.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "util/widgets/accessibility/zaccessiblefactory.h"
#include "util/widgets/zdrovstyledialog.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>

#include <functional>

// The shell's dialogs that the keys alone answer: Tab goes round their own controls, each named for a screen reader
// and none of them the cross in the title, and Escape closes them.

namespace {

/// A dialog of the shell's, or a window that stands for one, ready to show.
using MakeDialog = std::function<QWidget *()>;

// More than any of these dialogs has controls.
constexpr int Presses = 20;

/// Presses Tab round \a dialog from where its keys are; what went wrong, or nothing, and the names of the stops.
QString walkRound(QWidget &dialog, QStringList &stops)
{
    const QWidget *first = nullptr;
    for (int press = 0; press < Presses; ++press) {
        QWidget *from = QApplication::focusWidget();
        QTest::keyClick(from ? from : &dialog, Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        if (!now || now->window() != &dialog)
            return QString("Tab leaves the dialog for %1 after %2")
                .arg(now ? now->window()->metaObject()->className() : "nowhere", stops.join(", "));
        QAccessibleInterface *seen = QAccessible::queryAccessibleInterface(now);
        const QString name = seen ? seen->text(QAccessible::Name).trimmed() : QString();
        // A cross without words that is named Close is one, marked or not.
        const auto *button = qobject_cast<const QAbstractButton *>(now);
        if (ZLiteCloseButton::isTitleClose(now) || (button && button->text().isEmpty() && name == "Close"))
            return "the title's close button is a stop, after " + stops.join(", ");
        if (name.isEmpty())
            return QString("a %1 has the keys without a name").arg(now->metaObject()->className());
        if (now == first)
            return {};
        if (!first)
            first = now;
        stops << name;
    }
    return "Tab does not come round: " + stops.join(", ");
}

/// A page of its own that has the keys, as the page that an app's load stands over has. One that never gets them
/// leaves its dialog without them too, which the walk tells.
QWidget *activePage()
{
    auto *page = new QWidget;
    page->resize(600, 400);
    page->show();
    (void)QTest::qWaitFor([page] { return QApplication::activeWindow() == page; }, test::Patience);
    return page;
}

} // namespace

Q_DECLARE_METATYPE(MakeDialog)

class TestDialogKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ZAccessibleFactory::install(); }

    void theKeysAloneAnswerTheDialog_data()
    {
        QTest::addColumn<MakeDialog>("make");
        QTest::addColumn<QString>("stop");
        QTest::newRow("the question before leaving without signing in")
            << MakeDialog([] { return new ZDrovUnloginExitDlg(nullptr, "loginfail"); }) << QString();
        QTest::newRow("the offer to keep new files in the cloud")
            << MakeDialog([] { return new ZDrovNewFileToCloudGuideDlg; }) << QString();
        QTest::newRow("the message that a format cannot be opened")
            << MakeDialog([] { return new ZxUnsupportedFormatDlg; }) << QString("OK");
        QTest::newRow("the styled dialog") << MakeDialog([] {
            auto *dialog = new ZDrovStyleDialog;
            dialog->setTitle("Rename");
            dialog->addButton("OK", false, Qt::AlignRight);
            dialog->addButton("Cancel", true, Qt::AlignRight);
            return dialog;
        }) << QString("Cancel");
        QTest::newRow("the Add shortcut dialog") << MakeDialog([] {
            ZDrovFastLink::FastLinkInfo info;
            info.pageType = 0;
            info.displayName = "Report.docx";
            info.positions = ZDrovFastLink::Desktop | ZDrovFastLink::StartMenu | ZDrovFastLink::TaskBar;
            return new ZDrovCreateFastLinkDialog(info, nullptr);
        }) << QString("Confirm");
        QTest::newRow("the question whether to save before sending to a device") << MakeDialog([] {
            auto *dialog = new ZSendMyDeviceDialog(nullptr);
            dialog->setTitle("whether to save the document?");
            dialog->setContent("whether to save changes to \"Report\"");
            dialog->setButtonText(ZLiteContentDlg::ConfirmButton, "Save(&S)");
            dialog->setButtonText(ZLiteContentDlg::AlternativeButton, "No save(&N)");
            dialog->setButtonText(ZLiteContentDlg::CancelButton, "Cancel");
            return dialog;
        }) << QString("No save");
        // It stands over the page of the app, which has the keys already.
        QTest::newRow("the failed load of an app") << MakeDialog([] {
            auto *dialog = new ZDrovPluginLoadWidget(activePage(), "test");
            QObject::connect(dialog, &QObject::destroyed, dialog->parentWidget(), &QObject::deleteLater);
            dialog->onLoadFailed();
            return dialog;
        }) << QString("Retry");
        QTest::newRow("the failed load of an app, international") << MakeDialog([] {
            auto *dialog = new ZDrovPluginLoadWidget_ostrel(activePage());
            QObject::connect(dialog, &QObject::destroyed, dialog->parentWidget(), &QObject::deleteLater);
            dialog->onLoadFailed();
            return dialog;
        }) << QString("Retry");
        QTest::newRow("the start-up advert pane")
            << MakeDialog([] { return new ZStartupGuidePaneAdvertise; }) << QString("Free Trial");
        QTest::newRow("the question that a document is not responding") << MakeDialog([] {
            auto *dialog = new ZLiteContentDlg(nullptr, ZLiteContentDlg::WarningIcon);
            dialog->setTitle("A document is not responding");
            dialog->setContent("The program that edits it has not answered for a while.");
            dialog->setButtonText(ZLiteContentDlg::ConfirmButton, "End Program");
            dialog->setButtonText(ZLiteContentDlg::CancelButton, "Wait");
            dialog->setDefaultButton(ZLiteContentDlg::CancelButton);
            return dialog;
        }) << QString("End Program");
        QTest::newRow("the message that the program cannot close") << MakeDialog([] {
            return ZExceptionUIManager::instance()->createWidget(ZExceptionKind::CannotClose,
                                                                 {{ExceptionKey::IsRepeated, true}}, nullptr);
        }) << QString("More Solutions");
        QTest::newRow("the message that a document is damaged") << MakeDialog([] {
            return ZExceptionUIManager::instance()->createWidget(ZExceptionKind::Corrupted, {}, nullptr);
        }) << QString();
        QTest::newRow("the message that the program cannot start") << MakeDialog([] {
            return ZExceptionUIManager::instance()->createWidget(ZExceptionKind::CannotStart, {}, nullptr);
        }) << QString();
    }

    void theKeysAloneAnswerTheDialog()
    {
        QFETCH(MakeDialog, make);
        QFETCH(QString, stop);
        QPointer<QWidget> dialog(make());
        const auto done = qScopeGuard([&] { delete dialog; });
        dialog->show();
        // The toolkit counts a dialog active while the window that it stands over is, before it has the keys itself.
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == dialog, test::Patience);
        // A screen reader names the dialog as the keys go into it, by what it is about.
        const QString name = QAccessible::queryAccessibleInterface(dialog)->text(QAccessible::Name);
        QVERIFY2(!name.trimmed().isEmpty() && name != "dialog", qPrintable(name));
        QStringList stops;
        const QString failure = walkRound(*dialog, stops);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY2(!stops.isEmpty(), "no control takes the keys");
        if (!stop.isEmpty())
            QVERIFY2(stops.contains(stop), qPrintable(stops.join(", ")));
        // The cross that Tab passes is there for the pointer and a screen reader, named.
        for (const QWidget *widget : dialog->findChildren<QWidget *>()) {
            if (ZLiteCloseButton::isTitleClose(widget))
                QCOMPARE(QAccessible::queryAccessibleInterface(const_cast<QWidget *>(widget))->text(QAccessible::Name),
                         QString("Close"));
        }

        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : dialog.data(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog || !dialog->isVisible());
    }

    // So they do at twice the scale, where the dialogs lay themselves out anew.
    void theKeysAloneAnswerTheDialogAtDoubleScale()
    {
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
            QSKIP("this run is scaled already");
        VERIFY_PASSES_AT_SCALE("theKeysAloneAnswerTheDialog", {"QT_SCALE_FACTOR", "2"});
    }

    // A dialog that only waits, with no control to answer it by, is heard as a dialog named by its title that says
    // what it waits for, and holds the keys while it is up.
    void aDialogThatOnlyWaitsIsHeard()
    {
        ZDrovCheckNetDialog dialog(nullptr, ZLiteContentDlg::InformationIcon);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(&dialog);
        QVERIFY(heard);
        QCOMPARE(heard->role(), QAccessible::Dialog);
        QCOMPARE(heard->text(QAccessible::Name), QString("Check Cloud Service Env"));
        QStringList said;
        std::function<void(QAccessibleInterface *)> gather = [&](QAccessibleInterface *at) {
            for (int i = 0; i < at->childCount(); ++i) {
                QAccessibleInterface *child = at->child(i);
                if (!child || child->state().invisible)
                    continue;
                said << child->text(QAccessible::Name) + "|" + child->text(QAccessible::Value);
                gather(child);
            }
        };
        gather(heard);
        QVERIFY2(said.join("\n").contains("The cloud service environment is being tested"),
                 qPrintable(said.join("; ")));
        // The title that the dialog draws is its name, which the reader has said already.
        QVERIFY2(!said.join("\n").contains("Check Cloud Service Env"), qPrintable(said.join("; ")));
    }
};

DROV_APP_TEST_MAIN(TestDialogKeys, test::ShellApplication)
#include "tst_dialogkeys.moc"
