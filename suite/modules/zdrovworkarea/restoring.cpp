#include "restoring.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovbackupmanager.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/fileutils.h"
#include "dozovov/services/zbackuprecord.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/paths.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpages.h"
#include "tabbar/common/zdrovtabbar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

using Item = ZDrovWorkAreaRecoverItem;

bool isOpen(const Item &item)
{
    for (const ZDrovMainWindow *window : drovApp->mainWindows()) {
        for (const Item &open : WindowRecord::of(window).tabs) {
            if (open.type == item.type && os::isSamePath(open.path, item.path))
                return true;
        }
    }
    return false;
}

/// Empty for the current version.
QString historyOf(const QVariant &id)
{
    const QString text = id.toString();
    return text == QLatin1String("0") ? QString() : text;
}

/// The tab that a launch has opened from the cloud link of \a item before the work area came to it, and that has no
/// copy of the file yet: the one document would otherwise have two tabs, one of them with a fresh download in place of
/// the copy that may hold unsaved text.
ZDrovArdoSubPage *linkTabOf(const Item &item)
{
    const QString fileId = item.extraData.value("fileId").toString();
    if (fileId.isEmpty())
        return nullptr;
    for (const ZDrovMainWindow *window : drovApp->mainWindows()) {
        for (ZDrovSubPage *subPage : window->centralArea()->subPages()->subPageList()) {
            auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage);
            if (!document || document->pageType() != item.type || !recoverItemOf(document).path.isEmpty())
                continue;
            const auto cloud = document->getClouldFileInfo();
            if (cloud.value("fileId") == fileId
                && historyOf(cloud.value("historyid")) == historyOf(item.extraData.value("historyid")))
                return document;
        }
    }
    return nullptr;
}

/// Whether the window shows a document that the launch has asked for, also one still on its way from the cloud.
bool showsDocument(const ZDrovMainWindow *window)
{
    if (!WindowRecord::of(window).tabs.isEmpty())
        return true;
    const auto subPages = window->centralArea()->subPages()->subPageList();
    return std::any_of(subPages.begin(), subPages.end(),
                       [](const QPointer<ZDrovSubPage> &subPage) { return qobject_cast<ZDrovArdoSubPage *>(subPage); });
}

/// The restored copy takes the place of the tab that the link opened: that one closes, its download with it.
void replaceLinkTab(ZDrovArdoSubPage *link, ZDrovSubPage *restored)
{
    const ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(link);
    const bool inFront = window && window->centralArea()->subPages()->currentSubPage() == link;
    if (inFront)
        restored->activate();
    link->setForceClose(true);
    link->setCloseMode(ZDrovSubPage::ClosedManually);
    link->close();
}

bool cannotBeRestored(const Item &item)
{
    const auto type = ZDrovPage::WidgetType(item.type);
    return !ZDrovPage::isPage(type) || !ZDrovPage::isMatchMode(type) || isOpen(item);
}

ZDrovSubPage *restoreTab(ZDrovMainWindow *window, Item item)
{
    item.crashed = true;
    ZDrovPage *page = window->centralArea()->addPage(ZDrovPage::WidgetType(item.type));
    if (!page || !page->recoverFiles({item}, ZDrovPage::ActivateNone, nullptr))
        return nullptr;
    ZDrovSubPage *subPage = page->subPages()->subPageAt(page->subPages()->count() - 1);

    // The page has gone by the name with a suffix, under which no backup is filed.
    if (auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage); document && wasNeverSaved(item)) {
        document->setWindowTitle(item.name);
        if (drovApp->getBackupMgr()->isInDirtyList(item.path))
            document->setDirty(true);
    }
    return subPage;
}

// A document that the launch has asked for stays in front.
bool restoreWindow(const WindowRecord &record, ZDrovMainWindow *window, bool launched, QVector<ZDrovSubPage *> &made)
{
    bool restored = false;
    made.fill(nullptr, record.tabs.size());
    QPointer<ZDrovSubPage> current;
    std::vector<std::pair<QPointer<ZDrovArdoSubPage>, QPointer<ZDrovSubPage>>> replaced;
    for (int index = 0; index < record.tabs.size(); ++index) {
        const Item &item = record.tabs[index];
        ZDrovArdoSubPage *link = linkTabOf(item);
        ZDrovSubPage *subPage = restoreTab(window, item);
        restored |= subPage != nullptr;
        made[index] = subPage;
        // Two tabs of one page have one path: the current one is known by its place.
        if (record.currentIndex >= 0 ? index == record.currentIndex : item.path == record.currentPath)
            current = subPage;
        if (link && subPage)
            replaced.emplace_back(link, subPage);
    }
    if (current && !launched)
        current->activate();
    for (const auto &[link, subPage] : replaced) {
        if (link && subPage)
            replaceLinkTab(link, subPage);
    }
    return restored;
}

// A tab that a later pass brings back goes where its record had it among the tabs of that record already back: after
// the nearest one before it, else before the nearest one after it.
void placeAsRecorded(ZDrovMainWindow *window, const QVector<QPointer<ZDrovSubPage>> &tabs, const QVector<int> &late)
{
    ZDrovTabBar *bar = window->tabBar();
    const auto indexOf = [bar](ZDrovSubPage *subPage) {
        ZDrovTab *tab = subPage ? bar->findTab(subPage) : nullptr;
        return tab ? bar->indexOf(tab) : -1;
    };
    for (const int at : late) {
        const int from = indexOf(tabs[at]);
        if (from < 0)
            continue;
        int to = -1;
        for (int before = at - 1; before >= 0 && to < 0; --before) {
            if (const int index = indexOf(tabs[before]); index >= 0)
                to = index < from ? index + 1 : index;
        }
        for (int after = at + 1; after < tabs.size() && to < 0; ++after) {
            if (const int index = indexOf(tabs[after]); index >= 0)
                to = index > from ? index - 1 : index;
        }
        if (to >= 0 && to != from)
            bar->moveTab(from, to);
    }
}

ZDrovMainWindow *createWindow()
{
    drovApp->createDrovMainWindow();
    return drovApp->currentDrovMainWindow();
}

} // namespace

bool restoreWindows(const QVector<WindowRecord> &records, QPointer<ZDrovMainWindow> &first, const RestoreWanted &wanted,
                    QVector<RestoredWindow> &windows, bool *passedOver)
{
    windows.resize(records.size());
    bool restored = false;
    for (int at = 0; at < records.size(); ++at) {
        const WindowRecord &recorded = records[at];
        WindowRecord record{{}, recorded.currentPath};
        QVector<int> origins;
        for (int index = 0; index < recorded.tabs.size(); ++index) {
            if (cannotBeRestored(recorded.tabs[index]))
                continue;
            if (!wanted(recorded.tabs[index])) {
                *passedOver = true;
                continue;
            }
            if (index == recorded.currentIndex)
                record.currentIndex = record.tabs.size();
            record.tabs << recorded.tabs[index];
            origins << index;
        }
        if (record.tabs.isEmpty())
            continue;
        RestoredWindow &target = windows[at];
        const bool later = target.window && target.window->tabBar();
        if (!later) {
            ZDrovMainWindow *window = first && first->tabBar() ? std::exchange(first, nullptr).data() : createWindow();
            target = {window, window && showsDocument(window), {}};
        }
        if (!target.window || !target.window->tabBar())
            continue;
        target.tabs.resize(recorded.tabs.size());
        QVector<ZDrovSubPage *> made;
        restored |= restoreWindow(record, target.window, target.launched, made);
        for (int index = 0; index < made.size(); ++index)
            target.tabs[origins[index]] = made[index];
        if (later)
            placeAsRecorded(target.window, target.tabs, origins);
    }
    return restored;
}

bool restoreUnshownBackups(ZDrovMainWindow *window, const RestoreWanted &wanted, bool *passedOver)
{
    struct Application
    {
        const char *appName;
        ZDrovPage::WidgetType type;
    };
    // The applications whose new documents have names of their own.
    static const Application Applications[] = {
        {"ardo", ZDrovPage::pageArdo}, {"calq", ZDrovPage::pageCalq}, {"slyd", ZDrovPage::pageSlyd}};
    if (!window || !window->tabBar())
        return false;
    // A document that the launch has asked for, or a tab that the record of the open documents brought back, stays in
    // front; otherwise the first that comes back here does, as only a tab in front starts its document.
    const bool shown = showsDocument(window);
    QPointer<ZDrovSubPage> first;
    const ZBackupRecord::Owner self = ZBackupRecord::Owner::process(QCoreApplication::applicationPid());
    bool restored = false;
    for (const Application &application : Applications) {
        const ZBackupRecord::Reading record = ZBackupRecord::read(ZBackupRecord::pathOf(application.appName));
        for (auto entry = record.entries.cbegin(); entry != record.entries.cend(); ++entry) {
            const QString &name = entry.key();
            const auto owner = record.owners.constFind(name);
            if (!QFileInfo(entry.value()).isFile()
                || (owner != record.owners.cend() && *owner != self && owner->isAlive()))
                continue;
            // A saved document's entry is named by its path. It has a tab already when the record of the open
            // documents named it, and comes back here when that record could not be written or read.
            Item item;
            item.type = application.type;
            item.path = name;
            if (QDir::isAbsolutePath(name)) {
                item.name = QFileInfo(name).fileName();
            } else {
                item.name = name;
                item.extraData.insert("isNewCreate", true);
            }
            if (cannotBeRestored(item))
                continue;
            if (!wanted(item)) {
                *passedOver = true;
                continue;
            }
            ZDrovSubPage *subPage = restoreTab(window, item);
            restored |= subPage != nullptr;
            if (!first)
                first = subPage;
        }
    }
    if (first && !shown)
        first->activate();
    return restored;
}

bool isAskedForByLink(const Item &item)
{
    return linkTabOf(item) != nullptr;
}

QString cloudCopyOwner(const QString &path)
{
    if (!dozovov::checkIsCloudFile(path))
        return {};
    // <account>/<file>/<name>
    return QDir(dozovov::cloudCacheRoot()).relativeFilePath(QDir::cleanPath(path)).section(u'/', 0, 0);
}
