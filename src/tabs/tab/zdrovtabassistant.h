#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class ZDrovMainWindow;
class ZDrovSubPage;
class ZDrovTab;

/// The link between a tab and the sub page it shows. For the printing of cloud documents it can keep several sub pages
/// bound to the one tab, which falls back to the earlier one when the later one closes.
class ZDrovTabAssistant : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovTabAssistant(QObject *parent = nullptr);

    ZDrovTab *getTab() const;
    void setTab(ZDrovTab *tab);
    ZDrovSubPage *subPage() const;
    void setSubPage(ZDrovSubPage *subPage);

    void bindTo(ZDrovSubPage *subPage);
    void unbind(ZDrovSubPage *subPage);
    /// Whether more than one sub page is bound.
    bool isBind() const;
    bool isSubPageHidden(ZDrovSubPage *subPage) const;

    bool activate(const QString &source, bool force);
    /// Closes the shown sub page and, with \a closeFollowing, every other bound one after it.
    void close(bool closeFollowing);
    /// Opens \a path into this tab.
    void openFile(ZDrovMainWindow *mainWindow, const QString &path);

signals:
    void unbinded(ZDrovSubPage *subPage);

private slots:
    void onSubPageAdded(ZDrovSubPage *subPage);

private:
    void fallBackFrom(ZDrovSubPage *unbound);

    bool m_closeFollowing = false;
    QPointer<ZDrovTab> m_tab;
    QPointer<ZDrovSubPage> m_subPage;
    /// The most recently bound comes last.
    QList<QPointer<ZDrovSubPage>> m_boundSubPages;
};
