#pragma once

#include "resourcemanagement/process/standinprocess.h"

#include "docpages/container/zdrovwindowcontainerwidget.h"
#include "docpages/page/zdrovardopage.h"
#include "support/eventually.h"
#include "support/shell/tabbedwindow.h"
#include "support/shell/writerchannel.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace test {

/// A window with a writer page whose document process is a writer that the test serves in its own process, the
/// writer's main window being a native widget of the test.
class WriterPage
{
public:
    /// Opens the window and its page, and connects \a writer as the page's process, its main window contained in the
    /// page; a failure fails the test.
    void open(std::shared_ptr<ardo::zdrov::zdrovservicesCobSvIf> writer)
    {
        installDocumentProgram();
        client.setAttribute(Qt::WA_NativeWindow);
        window.emplace();
        page = qobject_cast<ZDrovArdoPage *>((*window)->centralArea()->addPage(ZDrovPage::pageArdo));
        QVERIFY(page);
        page->load();
        shell.connectWriter(std::move(writer));
        shell->mainWindowAdded([](auto *) {}, "ardo", 0, qint64(client.winId()), true, {});
        BECOMES(qint64(page->containedWindow()), qint64(client.winId()));
        page->clientWidget()->finishConnected();
        shell.settle(3);
    }

    /// Kills the writer's process and closes the window.
    void close()
    {
        shell.killWriter(page);
        window.reset();
    }

    std::optional<TabbedWindow> window;
    QPointer<ZDrovArdoPage> page;
    QWidget client;
    WriterChannel shell;
};

} // namespace test
