#include "windowrecord.h"

#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

using Item = ZDrovWorkAreaRecoverItem;

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// An object whose last member is a list that is already text: {"name":[ ... ]}, the members of \a others before it.
QByteArray withTextList(const QJsonObject &others, const char *name, const QByteArrayList &entries)
{
    QByteArray text = compact(others);
    text.chop(1);
    if (!others.isEmpty())
        text += ',';
    return text + '"' + name + "\":[" + entries.join(',') + "]}";
}

// The link that opens the page of a shell's own tab, "plugin://pageInfoCenter"; empty for a page that no link opens
// as it was: a document's, one embedded from another program, or an app's, which needs the app that it was opened for.
QString pageLinkOf(const ZDrovSubPage *subPage, ZDrovPage::WidgetType type)
{
    const ZDrovPage *page = subPage->page();
    if (!page || ZDrovPage::isDocumentPage(type) || type == ZDrovPage::embedDrovPage
        || !page->property("webAppId").toString().isEmpty())
        return {};
    const QString name = ZDrovPage::convertWidgetType(type);
    return name.isEmpty() ? QString() : QStringLiteral("plugin://") + name;
}

} // namespace

bool wasNeverSaved(const Item &tab)
{
    return tab.extraData.value("isNewCreate").toBool();
}

Item recoverItemOf(ZDrovSubPage *subPage)
{
    // What a document in a window without a tab bar leaves out.
    Item item;
    item.type = subPage->pageType();
    item.name = subPage->windowTitle();
    item.index = std::numeric_limits<int>::max();
    // A tab that its page brings back itself, such as the cooperation page, is none of the work area's.
    if (!subPage->getWorkAreaRecoverItem(&item) || item.extraData.value("NeedSkipRecover").toBool())
        return {};
    // A web page goes by its address, and a page that shows neither a file nor an address, as the information centre,
    // by the link that opens it.
    if (item.path.isEmpty())
        item.path = item.extraData.value("url").toString();
    if (item.path.isEmpty())
        item.path = pageLinkOf(subPage, ZDrovPage::WidgetType(item.type));

    // Restoring adds the suffix, and the document reports its own name only once its tab has been activated.
    const QString suffix = u'.' + ZDrovPage::pageTypeToAppDefaultExt(subPage->pageType());
    if (wasNeverSaved(item) && !item.path.contains(u'/') && item.path.endsWith(suffix))
        item.path.chop(suffix.size());
    return item;
}

WindowRecord WindowRecord::of(const ZDrovMainWindow *window)
{
    const ZDrovSubPages *subPages = window->centralArea()->subPages();
    QVector<std::pair<Item, bool>> tabs;
    for (ZDrovSubPage *subPage : subPages->subPageList()) {
        Item item = subPage ? recoverItemOf(subPage) : Item();
        if (!item.path.isEmpty())
            tabs.append({std::move(item), subPage == subPages->currentSubPage()});
    }
    std::stable_sort(tabs.begin(), tabs.end(),
                     [](const auto &a, const auto &b) { return a.first.index < b.first.index; });

    WindowRecord record;
    for (const auto &[item, isCurrent] : qAsConst(tabs)) {
        if (isCurrent) {
            record.currentPath = item.path;
            record.currentIndex = record.tabs.size();
        }
        record.tabs << item;
    }
    return record;
}

WindowRecord WindowRecord::fromJson(const QJsonObject &json)
{
    WindowRecord record;
    record.currentPath = json["current"].toString();
    const int currentIndex = json["currentIndex"].toInt(-1);
    const QJsonArray tabs = json["tabs"].toArray();
    for (int index = 0; index < tabs.size(); ++index) {
        const QJsonValue tab = tabs[index];
        Item item;
        item.tagId = tab["id"].toString();
        item.name = tab["name"].toString();
        item.type = tab["type"].toInt(-1);
        item.path = tab["path"].toString();
        item.locked = tab["locked"].toBool();
        item.extraData = tab["details"].toObject().toVariantMap();
        if (item.path.isEmpty())
            continue;
        // A place that does not hold the current path is not taken for it.
        if (index == currentIndex && item.path == record.currentPath)
            record.currentIndex = record.tabs.size();
        record.tabs << item;
    }
    return record;
}

QByteArray tabText(const Item &tab)
{
    return compact({{"id", tab.tagId},
                    {"name", tab.name},
                    {"type", tab.type},
                    {"path", tab.path},
                    {"locked", tab.locked},
                    {"details", QJsonObject::fromVariantMap(tab.extraData)}});
}

QByteArray windowText(const QByteArrayList &tabTexts, const QString &currentPath, int currentIndex)
{
    return withTextList({{"current", currentPath}, {"currentIndex", currentIndex}}, "tabs", tabTexts);
}

QByteArray fileText(const QByteArrayList &windowTexts)
{
    return withTextList({}, "windows", windowTexts);
}
