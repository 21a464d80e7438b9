/*
 * Finds document pages and open documents across the main windows, and manages the pages that host
 * a window of a client process. The searches start from one list of all document pages, from which
 * the first of each type is asked whether a file, or another of the same name, is open. A client
 * page is added once per type, in a window without a shell, and its process is then told to make a
 * main window for it.
 */
#include "mainwindow/zdrovmainwindow_p.h"

#include "app/zdrovapplication.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "os/paths.h"
#include "resourcemanagement/process/zdrovclientprocessmanager.h"
#include "resourcemanagement/process/zdrovclientprocessproxy.h"
#include "resourcemanagement/resources/zdrovresourcemanager.h"
#include "zrt/product.h"

#include <algorithm>

namespace {

/// The applications that can show a main window of their own.
const QHash<QString, ZDrovPage::WidgetType> &clientPageTypes()
{
    static const QHash<QString, ZDrovPage::WidgetType> types{
        {"ardo", ZDrovPage::pageArdo},
        {"slyd", ZDrovPage::pageSlyd},
        {"calq", ZDrovPage::pageCalq},
        {zrt::componentTypeName(zrt::ComponentPdf), ZDrovPage::pageMarrel},
    };
    return types;
}

/// Those of the front window first.
QList<ZDrovArdoPage *> allDocumentPages()
{
    QList<ZDrovArdoPage *> pages;
    for (const ZDrovMainWindow *window : drovApp ? drovApp->mainWindows() : QList<ZDrovMainWindow *>()) {
        const ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
        for (int index = 0; area && index < area->pageCount(); ++index) {
            // The cast leaves out pages that hold no documents, such as the start page.
            if (auto *page = qobject_cast<ZDrovArdoPage *>(area->pageAt(index)))
                pages << page;
        }
    }
    return pages;
}

// SameNameOpen means that the file itself is not open, but a page has reported another document of
// its name.
enum class OpenState { Closed, Open, SameNameOpen };

/// Each page looks among the documents of its kind in every window.
void splitByOpenState(const QList<QPointer<ZDrovArdoPage>> &pages, const QStringList &files, OpenState wanted,
                      QStringList &matching, QStringList &others)
{
    for (const QString &file : files) {
        // One flag serves all the pages asked about a file. The file being open outranks it, so a
        // file that is open beside a namesake counts as Open and not as SameNameOpen.
        bool sameName = false;
        const bool open = std::any_of(pages.begin(), pages.end(), [&](const QPointer<ZDrovArdoPage> &page) {
            return page && page->findSubPage(file, sameName);
        });
        const OpenState state = open ? OpenState::Open : sameName ? OpenState::SameNameOpen : OpenState::Closed;
        (state == wanted ? matching : others) << file;
    }
    // With no match, the second list is exactly the input, whatever it held before the call.
    if (matching.isEmpty())
        others = files;
}

} // namespace

ZDrovArdoPage *ZDrovMainWindow::findArdoPage() const
{
    // Gives null when no window has a document page.
    return allDocumentPages().value(0);
}

QList<QPointer<ZDrovArdoPage>> ZDrovMainWindow::findAllArdoPages() const
{
    // The list begins with the front window, so keeping the first page of a type prefers that
    // window's page. The map sorts its values by type, so the order of the result says nothing
    // about the windows.
    QMap<WidgetType, QPointer<ZDrovArdoPage>> firstOfType;
    for (ZDrovArdoPage *page : allDocumentPages()) {
        if (!firstOfType.contains(page->type()))
            firstOfType.insert(page->type(), page);
    }
    return firstOfType.values();
}

bool ZDrovMainWindow::hasOpenedFile(const QString &path) const
{
    // Unlike findOpenStateFiles(), this looks at the sub-pages of this window alone.
    if (!d->centralArea || !d->centralArea->subPages())
        return false;
    const auto subPages = d->centralArea->subPages()->subPageList();
    return std::any_of(subPages.begin(), subPages.end(), [&path](ZDrovSubPage *subPage) {
        // A sub-page whose ID is still 0 doesn't count as an opened document, even if its path
        // matches.
        const auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage);
        // Compared with their case: A.docx and a.docx are two documents here.
        return document && document->getID() != 0 && os::isSamePath(document->getDocPath(), path);
    });
}

// Spreadsheets and presentations have pages of their own, which the first document page does not look into.
void ZDrovMainWindow::findOpenStateFiles(const QStringList &files, QStringList &opened, QStringList &unopened) const
{
    splitByOpenState(findAllArdoPages(), files, OpenState::Open, opened, unopened);
}

// A spreadsheet of an open one's name goes to a program of its own. Missed here, it would first get a window of its
// own, which would stay empty.
void ZDrovMainWindowPrivate::findOpenSameNameFiles(const QStringList &files, QStringList &sameName,
                                                   QStringList &others) const
{
    splitByOpenState(q->findAllArdoPages(), files, OpenState::SameNameOpen, sameName, others);
}

void ZDrovMainWindow::ensureClientPage(const QString &appName)
{
    // Does nothing for an application without an entry in the table, or in a window with a shell.
    if (!d->isShellless() || !d->centralArea || !clientPageTypes().contains(appName))
        return;
    const WidgetType type = clientPageTypes().value(appName);
    // A page that is already there keeps its client window, so repeated calls ask for no second
    // one.
    if (d->centralArea->pageByType(type))
        return;
    auto *page = qobject_cast<ZDrovArdoPage *>(d->centralArea->addPage(type));
    const ZDrovResourceManager *resources = drovApp->resourceManager();
    ZDrovClientProcessProxy *process = resources ? resources->clientProcessMgr()->getClientProcessProxy(type) : nullptr;
    // If the process is not valid, the page stays in the area without a client window.
    if (page && process && process->isValid())
        process->newMainWindow(page);
}

QWidget *ZDrovMainWindow::getClientMainWindow() const
{
    return d->clientMainWindow;
}

void ZDrovMainWindow::setClientMainWindow(QWidget *window)
{
    d->clientMainWindow = window;
}

QWidget *ZDrovMainWindow::queryClientMainWindow() const
{
    // Looks up the widget in the current page each time, while getClientMainWindow() returns the
    // pointer stored by the setter. It gives null once the application is closing, and for a
    // current page that is not of one of the client types.
    if (!drovApp || drovApp->isAppClosing() || !d->isShellless() || !d->centralArea)
        return nullptr;
    const auto *page = qobject_cast<ZDrovArdoPage *>(d->centralArea->currentPage());
    return page && clientPageTypes().values().contains(page->type()) ? page->containedWidget() : nullptr;
}
