#include "restoring.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovbackupmanager.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/paths.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpages.h"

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

bool restoreWindow(const WindowRecord &record, ZDrovMainWindow *window)
{
    // A document that the launch has asked for stays in front.
    const bool showsDocument = !WindowRecord::of(window).tabs.isEmpty();
    bool restored = false;
    QPointer<ZDrovSubPage> current;
    for (const Item &item : record.tabs) {
        ZDrovSubPage *subPage = restoreTab(window, item);
        restored |= subPage != nullptr;
        if (item.path == record.currentPath)
            current = subPage;
    }
    if (current && !showsDocument)
        current->activate();
    return restored;
}

ZDrovMainWindow *createWindow()
{
    drovApp->createDrovMainWindow();
    return drovApp->currentDrovMainWindow();
}

} // namespace

bool restoreWindows(const QVector<WindowRecord> &records, ZDrovMainWindow *first)
{
    bool restored = false;
    for (WindowRecord record : records) {
        record.tabs.erase(std::remove_if(record.tabs.begin(), record.tabs.end(), cannotBeRestored), record.tabs.end());
        if (record.tabs.isEmpty())
            continue;
        ZDrovMainWindow *window = first && first->tabBar() ? std::exchange(first, nullptr) : createWindow();
        if (window && window->tabBar())
            restored |= restoreWindow(record, window);
    }
    return restored;
}
