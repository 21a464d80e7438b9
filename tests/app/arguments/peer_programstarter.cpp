// peer_programstarter REQUEST TEXT: makes the shell start another program with TEXT among its arguments. The request
// "offer" prints the links of a crash page instead.

#include "dockpanel/script/zdrovjsapistartpagehandler.h"
#include "dockpanel/script/zdrovwebdockpaneljshandle.h"
#include "docpages/page/zdrovardopage.h"
#include "dozovov/script/zjsapiutil.h"
#include "dozovov/widgets/zliteclickablelabel.h"
#include "loadingpage/failure/failureactions.h"
#include "loadingpage/failure/zdrovbackupcrashwidget.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/opener.h"
#include "os/paths.h"
#include "os/registry.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "util/settings/zdrovsettings.h"

#include <cstdio>
#include <cstdlib>

namespace {

/// A document page without a process, whose document has crashed.
struct CrashedPage : ZDrovArdoPage
{
    CrashedPage()
        : ZDrovArdoPage(nullptr, pageArdo)
    {
        init({});
        show();
    }

    CrashWidgetType getCrashWidgetTypeByStage() const override { return CrashWidgetType::Crash; }
};

void printCrashPageLinks()
{
    CrashedPage page;
    auto *crash = new ZDrovBackupCrashWidget(&page);
    crash->show();
    crash->showCrashPage(true);
    QCoreApplication::sendPostedEvents();
    QStringList shown;
    for (const ZLiteClickableLabel *link : crash->findChildren<ZLiteClickableLabel *>()) {
        if (link->isVisibleTo(crash))
            shown << link->text();
    }
    std::printf("%s\n", qUtf8Printable(shown.join(", ")));
    // The program ends without flushing.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("PATH", QFile::encodeName(os::installDir()) + ':' + qgetenv("PATH"));
    qputenv("TMPDIR", qgetenv("HOME"));
    test::setSwitches({{"IEOpenUrl", true}});
    // In independent mode, new documents of other applications go to another process.
    os::Registry(os::Hive::User, os::Registry::productKey("6.0/ardooffice/Application Settings"))
        .setValue("AppComponentMode", "drov_independ");

    test::ShellApplication application(argc, argv);
    const QString request = application.arguments().value(1);
    const QString text = application.arguments().value(2);

    if (request == "drive") {
        application.showOpenFileDialog(nullptr, {});
    } else if (request == "offer") {
        printCrashPageLinks();
    } else if (request == "report") {
        ZDrovBaseSettings().setValue(application.productVersion() + "/ardo/LastCrashTag", text);
        sendErrorReport(new ZDrovArdoPage(nullptr, ZDrovPage::pageArdo));
    } else if (request == "new") {
        application.newDrovMainWindow()->notifyNewFiles({"/t.dotx"}, ZDrovPage::pageArdo, ZDrovPage::ActivateLast,
                                                        {{"extcmd", text}}, true);
    } else if (request == "navigate") {
        // A page of a dock panel in a window that shows no browser page asks for the link.
        auto *panel = new QWidget(application.newDrovMainWindow());
        constexpr int BrowserId = 1;
        ZDrovWebDockPanelJsHandle *handle = ZDrovWebDockPanelJsHandle::instance();
        handle->addWebBrowserWidget(BrowserId, panel);
        ZJSVariant result;
        ZJSVariant error;
        handle->navigateUrl(nullptr, BrowserId, {ZJSApiUtil::convertQVariantToJSVariant(QVariantMap{{"url", text}})},
                            result, error);
    } else if (request == "startpage") {
        // Without a window, the start page's command goes to a new instance.
        ZDrovJsApiStartPageHandler().openStartPageWithCommand(text);
    } else if (request == "browse") {
        // The second address shows that the fall-back browser is there to be started.
        os::setOpener([](const QString &) { return false; });
        openUrlWithAutoLogin(text);
        openUrlWithAutoLogin("https://help.test/");
    }
    std::_Exit(0);
}
