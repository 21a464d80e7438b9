#include "mainwindow/zdrovmainwindow_p.h"

#include "filetypes.h"

#include <algorithm>

using AppType = ZDrovStartup::IndependentAppType;

AppType ZDrovMainWindow::pluginWidgetType2IndependentAppType(WidgetType type)
{
    static const QMap<WidgetType, AppType> appTypes{
        {ZDrovPage::pageArdo, AppType::Writer},       {ZDrovPage::pageCalq, AppType::Spreadsheet},
        {ZDrovPage::pageSlyd, AppType::Presentation}, {ZDrovPage::pageMarrel, AppType::Pdf},
        {ZDrovPage::pageOfd, AppType::Ofd},           {ZDrovPage::pageProcessonlocal, AppType::MindMap},
    };
    return appTypes.value(type, AppType::None);
}

ZDrovMainWindow::WidgetType ZDrovMainWindow::getDrovMainPageType() const
{
    static const QHash<int, WidgetType> pageTypes{
        {1, ZDrovPage::pageArdo}, {2, ZDrovPage::pageCalq}, {3, ZDrovPage::pageSlyd}, {5, ZDrovPage::pageMarrel}};
    return pageTypes.value(componentKind(), ZDrovPage::invalidWidgetType);
}

bool ZDrovMainWindow::isRunProcess(const QStringList &files, WidgetType type) const
{
    if (!isIndependentProcess() || files.isEmpty())
        return false;
    if (type != ZDrovPage::invalidWidgetType)
        return needsOtherProcess(type);
    TypedFileItems items;
    obtainFilesWidgetType(files, items);
    return std::any_of(items.cbegin(), items.cend(),
                       [](const TypedFileItem &item) { return needsOtherProcess(item.type); });
}

QMap<AppType, TypedFileItems> ZDrovMainWindowPrivate::_classifyFileList(const TypedFileItems &items, QWidget *window)
{
    QMap<AppType, TypedFileItems> groups;
    for (const TypedFileItem &item : items) {
        // One kind of page serves flow charts and mind maps, but each has a process of its own.
        if (item.type != ZDrovPage::pageProcessonlocal)
            groups[ZDrovMainWindow::pluginWidgetType2IndependentAppType(item.type)] << item;
        else if (isSuffixOf(ZFileFilter::FlowChart, lowerSuffix(item.file)))
            groups[AppType::FlowChart] << item;
        else if (isSuffixOf(ZFileFilter::MindMap, lowerSuffix(item.file)))
            groups[AppType::MindMap] << item;
        else
            _showMessageContentDlg(window, item.file);
    }
    return groups;
}
