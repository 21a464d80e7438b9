/*
 * Checks what a document tab's delegate shows: its file icon, its cloud state icon and its close
 * button. Every test builds a Tab and compares icons by their pixels with ones loaded by name.
 * Cloud states arrive either as the status manager's own signal or as a process report to the
 * process host, and the first state a tab learns is treated differently from later ones.
 */
#include "cloud/files/zdrovcloudfilesstatusmgr.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "docpages/tablook/zdrovardotabdelegate.h"
#include "dozovov/theme/zdrawhelper.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "support/peer.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

#include <QAbstractButton>

#include <memory>

namespace {

bool shows(const QIcon &icon, const char *name)
{
    // Two empty images compare equal, so without the null check a missing icon would match a name
    // that loads nothing.
    return !icon.isNull() && icon.pixmap(32).toImage() == ZDrawHelper::loadIcon(name).pixmap(32).toImage();
}

// Members are destroyed in reverse order, so host goes before page, and what belongs to host goes
// while the page still stands.
struct Tab
{
    explicit Tab(const QString &path = QStringLiteral("/docs/a.docx"))
    {
        page.init({});
        document = new ZDrovArdoSubPage(page.subPages(), 1);
        document->setDocPath(path);
        look = new ZDrovArdoTabDelegate(&host, document, &host);
    }

    ZDrovArdoPage page{nullptr, ZDrovPage::pageArdo};
    QWidget host;
    ZDrovArdoSubPage *document;
    ZDrovArdoTabDelegate *look;
};

// Emitting the signal reaches only what is connected at that moment, so the tab must exist first.
void sendCloudState(const QString &path, int state)
{
    emit drovApp->cloudFilesStatusMgr()->itemDataChanged(path,
                                                         {{"fileId", "7"}, {"fileState", QString::number(state)}});
}

/// A document process's report, which the status manager keeps and passes on.
void reportCloudState(const QString &path, int state)
{
    emit drovApp->processHost()->cloudFileStateChanged(path, {{"fileId", "7"}, {"fileState", QString::number(state)}});
}

} // namespace

class TestTabLook : public QObject
{
    Q_OBJECT

private slots:
    void fileIconSuitsThePage()
    {
        Tab tab;
        tab.look->setDefaultIcon(ZDrawHelper::loadIcon("star"));
        QVERIFY(shows(tab.look->getIcon("report.DOCX"), "format_fill_ardo"));
        // Another kind's suffix, no suffix and an unknown one all fall back to the default,
        // although the tab's document is a .docx: the name passed decides.
        for (const char *name : {"budget.xlsx", "notes", "a.unknown"})
            QVERIFY2(shows(tab.look->getIcon(name), "star"), name);
    }

    void stateIconFollowsItsOwnFile()
    {
        Tab tab;
        QVERIFY(shows(tab.look->getStateIcon(), "Tab_Local"));
        // Paths are matched by case, so a state for A.docx leaves the tab of a.docx local.
        sendCloudState("/docs/A.docx", 1);
        QVERIFY(shows(tab.look->getStateIcon(), "Tab_Local"));
        sendCloudState("/docs/a.docx", 1);
        QVERIFY(shows(tab.look->getStateIcon(), "Tab_UpLoading"));
        sendCloudState("/docs/a.docx", 3);
        QVERIFY(shows(tab.look->getStateIcon(), "Tab_CloudFileStateError"));
        sendCloudState("/docs/a.docx", 2);
        QVERIFY(shows(tab.look->getStateIcon(), "Tab_SynSucess"));
        // Success is passing: the icon must give way by itself, and the opacity must then be full
        // again for the one that follows.
        QTRY_VERIFY_WITH_TIMEOUT(!shows(tab.look->getStateIcon(), "Tab_SynSucess"), test::Patience);
        QCOMPARE(tab.look->getStateIconOpacity(), 1.0);
    }

    void aCloudStateKnownAtOpenShowsAtRest_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("tabFirst");
        QTest::newRow("uploaded, told after the tab is made") << 2 << true;
        QTest::newRow("uploaded, told before") << 2 << false;
        QTest::newRow("idle, told after the tab is made") << 0 << true;
    }

    void aCloudStateKnownAtOpenShowsAtRest()
    {
        // What an opened cloud document tells first is where it stands, not an upload that has just ended: whenever it
        // comes, the tab shows the cloud, and no success shows that would fade.
        QFETCH(int, state);
        QFETCH(bool, tabFirst);
        // Each row has its own path, as a state kept from one row would otherwise be known to the
        // next.
        const QString path = QStringLiteral("/docs/%1.docx").arg(QTest::currentDataTag());
        std::unique_ptr<Tab> tab;
        if (tabFirst)
            tab = std::make_unique<Tab>(path);
        reportCloudState(path, state);
        if (!tab)
            tab = std::make_unique<Tab>(path);
        QVERIFY(shows(tab->look->getStateIcon(), "Tab_CloudFileCloud"));
        QCOMPARE(tab->look->getStateIconOpacity(), 1.0);

        // An upload after that is news.
        reportCloudState(path, 1);
        // The same state 2 that showed the cloud at first now shows success, because state 1 came
        // before it.
        reportCloudState(path, 2);
        QVERIFY(shows(tab->look->getStateIcon(), "Tab_SynSucess"));
    }

    void unsavedChangesShowOnAnIdleTab()
    {
        Tab tab;
        QAbstractButton *button = tab.look->createCloseButton(&tab.host);
        tab.document->setDirty(true);
        // The host is never shown, so isVisible() would be false either way; isHidden() tells
        // whether the button itself is hidden.
        QVERIFY(shows(button->icon(), "ZDrovTab_Dirty") && !button->isHidden());
        tab.document->setDirty(false);
        QVERIFY(shows(button->icon(), "CloseTabButton") && button->isHidden());

        QSignalSpy clicked(button, &QAbstractButton::clicked);
        // A release without a press, on a button now hidden, must still click once; a plain
        // QAbstractButton ignores such a release.
        QTest::mouseRelease(button, Qt::LeftButton);
        QCOMPARE(clicked.size(), 1);
    }
};

DROV_APP_TEST_MAIN(TestTabLook, test::ShellApplication)
#include "tst_tablook.moc"
