#pragma once

#include "pages/model/zdrovpage.h"

class ZInfoCenterWidget;

/// The page of the information centre: versions, the account and support actions, shown by a web page.
class ZDrovInfoCenterPage : public ZDrovPage
{
    Q_OBJECT

public:
    explicit ZDrovInfoCenterPage(QWidget *parent = nullptr);

    WidgetType type() const override { return pageInfoCenter; }
    QString getPageTitle() const override;
    void notify(const QString &command) override;
    void load() override;
    /// Opens the page's tab from a link such as "plugin://pageInfoCenter?source=startpage", whose text after the "?"
    /// is a page command.
    bool openFiles(const QStringList &files, const QList<QVariant> &args, ProxyStrategy strategy,
                   ZDrovSubPage *relative, const QVariantMap &extra, bool showFront) override;
    ZDrovSubPage *createSubPage(ZDrovSubPages *list) override;
    ZInfoCenterWidget *widget() const { return m_widget; }

public slots:
    void onTabCheckChanged(bool checked);

private:
    bool m_loaded = false;
    QString m_pendingSource;
    ZInfoCenterWidget *m_widget = nullptr;
};
