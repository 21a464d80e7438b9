// The online-documents preview pages of a window.
#include "app/zdrovapplication.h"
#include "dozovov/core/zfilefilter.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "zdrovbrowserpagebase.h"

#include <iterator>

namespace {

constexpr char FileIdProperty[] = "File_ID";
constexpr char FileNameKey[] = "fileName";
constexpr char NoFileId[] = "-1";

struct FileFamily
{
    ZFileFilter::FileFilterType filter;
    ZDrovPluginWidget::WidgetType pageType;
};

// Tried in this order; the first family that takes the suffix tells the page.
constexpr FileFamily FileFamilies[] = {
    {ZFileFilter::Writer, ZDrovPluginWidget::pageArdo},
    {ZFileFilter::Spreadsheet, ZDrovPluginWidget::pageCalq},
    {ZFileFilter::Presentation, ZDrovPluginWidget::pageSlyd},
    {ZFileFilter::Pdf, ZDrovPluginWidget::pageMarrel},
};

void tellFileFamily(ZDrovPage *page, const QString &suffix)
{
    for (const FileFamily &family : FileFamilies) {
        if (ZFileFilter::instance()->isSupportExt(family.filter, suffix)) {
            page->notify(QString("file_type:%1").arg(int(family.pageType)));
            return;
        }
    }
}

} // namespace

void openByCloudDocsPage(QString url, QString suffix, QString fileId, ZDrovCentralArea *area, const QVariantMap &extra)
{
    if (!area)
        return;
    ZDrovPage *page = area->addPage(ZDrovPluginWidget::pageNimbraPreview, QString(), QVariantMap());
    if (!page)
        return;
    tellFileFamily(page, suffix);
    if (extra.contains(FileNameKey))
        page->setProperty(FileNameKey, extra.value(FileNameKey).toString());
    page->notify(url);
    area->setCurrentPage(page);
    page->newDocument(QString(), {}, ZDrovPage::ActivateLast, nullptr, QVariantMap());
    if (fileId != NoFileId)
        page->setProperty(FileIdProperty, fileId);
}

bool switchToPageByFileId(const QString &fileId)
{
    ZDrovMainWindow *window = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area)
        return false;
    for (int index = 0; index < area->pageCount(); ++index) {
        ZDrovPage *page = area->pageAt(index);
        if (!page || page->type() != ZDrovPluginWidget::pageNimbraPreview)
            continue;
        const QString pageFileId = page->property(FileIdProperty).toString();
        if (pageFileId.isEmpty() || pageFileId != fileId)
            continue;
        area->setCurrentPage(page);
        if (ZDrovSubPage *subPage = page->initialSubPage())
            subPage->activate(QString(), true);
        window->showToFront(true, true, false);
        return true;
    }
    return false;
}
