// Printing, export to PDF, and the process's own list of recent files.
#include "docpages/page/zdrovardopage_p.h"

#include "app/zdrovapplication.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "mainwindow/header/zdrovstandalonewindowheaderbar.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovsubpages.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"

static bool isLoadingPageOverDocument(const ZDrovArdoPage *page)
{
    const auto *current = qobject_cast<ZDrovArdoSubPage *>(page->subPages()->currentSubPage());
    return page->currentPageWidgetType() == ZDrovArdoPage::LoadingWidget && current && current->getID() != 0;
}

bool ZDrovArdoPage::printFiles(const QStringList &files)
{
    if (!isMatchMode(m_type))
        return false;
    d->log("printFiles");
    showWidget(LoadingWidget);
    if (containedWindow()) {
        // The loading widget shown above would otherwise stay over a document that is already open.
        const auto onPrinted = [this, files] {
            if (isLoadingPageOverDocument(this))
                showWidget(ClientWindow);
            emit printFinshed(files, true);
        };
        clientFor(m_type)->printFiles(files, {this, onPrinted, {}, "ZDrovArdoPage::printFiles"});
    } else {
        d->pendingPrintRequests.append(files);
        load();
    }
    return true;
}

bool ZDrovArdoPage::ExportPdfFile(const QString &file, const QList<QVariant> &, ProxyStrategy strategy,
                                  ZDrovSubPage *relative, const QVariantMap &extra, bool)
{
    ZDrovMainWindow *window = d->mainWindow();
    if (!isMatchMode(m_type) || !window)
        return false;
    if (auto *header = qobject_cast<ZDrovStandaloneWindowHeaderbar *>(window->headerBar()))
        header->setPdfExportValue(ZDrovStandaloneWindowHeaderbar::PdfExportValue::ExportedToPdf);

    bool sameName = false;
    ZDrovArdoSubPage *subPage = findSubPage(file, sameName);
    const bool created = !subPage;
    if (created) {
        subPage = d->prepareExport(window, file, extra);
        d->addSubPage(subPage, strategy, relative);
    } else {
        const bool showsExport = extra.value("isNewPage").toBool();
        subPage->setExportingPdf(showsExport);
        subPage->setFileInfoMap(extra);
        if (!showsExport) {
            window->exportPdfFinished(extra.value("from").toString());
            return true;
        }
    }
    // Once only: a second export of the same open document would otherwise cancel the export twice.
    connect(subPage, &ZDrovArdoSubPage::closeExportPdfPage, d.get(), &ZDrovArdoPagePrivate::onCloseExportPdfPage,
            Qt::UniqueConnection);

    if (strategy == ActivateLast || (strategy == ActivateEach && created)) {
        if (ZDrovMainWindow *holder = ZDrovApplication::findRelativeDrovMainWindow(subPage))
            holder->showToFront();
        subPage->activate();
        if (created && d->hasVisibleSubPage())
            d->makePageCurrent();
    }
    showWidget(CustomWidget, extra);
    if (containedWindow())
        clientFor(m_type)->containerPageVisibleChanged(qint64(containedWindow()), false,
                                                       {this, {}, {}, "ZDrovArdoPage::ExportPdfFile"});
    return true;
}

ZDrovArdoSubPage *ZDrovArdoPagePrivate::prepareExport(ZDrovMainWindow *window, const QString &file,
                                                      const QVariantMap &options)
{
    const int documentId = ZDrovArdoPage::nextDocumentID();
    window->setExportDocId(options.value("from").toString(), file, documentId);
    ZDrovArdoSubPage *subPage = prepareSubPage(documentId, true);
    subPage->setExportingPdf(true);
    subPage->setOpenDocMode(ZDrovArdoSubPage::NoOpenMode);
    if (!file.isEmpty())
        subPage->setWindowTitle(file);
    subPage->setDocPath(file);
    subPage->setFileInfoMap(options);
    return subPage;
}

void ZDrovArdoPagePrivate::onCloseExportPdfPage(const QString &from)
{
    discardCustomWidget();
    if (ZDrovMainWindow *window = mainWindow()) {
        window->setIsExportPdfFile(false);
        QMetaObject::invokeMethod(
            window, [window, from] { window->cancelExportPdf(from); }, Qt::QueuedConnection);
    }
}

void ZDrovArdoPagePrivate::onFeedbackExportPdf(const QString &id)
{
    if (ZDrovMainWindow *window = mainWindow())
        window->feedbackExportPdf(id);
}

void ZDrovArdoPagePrivate::onRetryExportPdf(const QString &id)
{
    if (ZDrovMainWindow *window = mainWindow())
        window->retryExportPdf(id);
}

void ZDrovArdoPage::removeRecentFile(const QString &file)
{
    if (containedWindow())
        clientFor(m_type)->removeRecentFile(file, {this, {}, {}, "ZDrovArdoPage::removeRecentFile"});
}
