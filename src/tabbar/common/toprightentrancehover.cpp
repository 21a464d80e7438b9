#include "toprightentrancehover.h"

#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"

namespace {

QString pageKind(const ZDrovMainWindow *window)
{
    const ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    const ZDrovPage *page = area ? area->currentPage() : nullptr;
    if (!page)
        return "other";
    static const QHash<int, QString> kinds{{ZDrovPage::pageStartPage, "homepage"},
                                           {ZDrovPage::pageArdo, "word"},
                                           {ZDrovPage::pageCalq, "calq"},
                                           {ZDrovPage::pageSlyd, "ppt"},
                                           {ZDrovPage::pageMarrel, "pdf"}};
    return kinds.value(page->type(), "other");
}

} // namespace

QHash<QString, QString> topRightEntranceHoverFields(const ZDrovMainWindow *window)
{
    return {{"action", "hover"}, {"app", "pc"}, {"from", pageKind(window)}, {"comp", "public"}, {"page", "component"}};
}
