#pragma once

#include "pages/model/zdrovsubpages.h"

class ZDrovArdoPage;
class ZDrovArdoSubPage;

/// The sub pages of a document page. It gives every document window that the process announces its sub page: one that
/// was waiting for it, or a new one.
class ZDrovArdoSubPages : public ZDrovSubPages
{
    Q_OBJECT

public:
    explicit ZDrovArdoSubPages(ZDrovArdoPage *page);

    /// Tells the process again to show the document of the tab in front, when that tab is one of this page's.
    void showFrontDocumentInClient();

signals:
    /// \a removed is false when the sub page of the window stays in the list.
    void subWindowRemoved(bool removed);

private:
    void on_processHost_subWindowAdded(qint64 windowWid, qint64 id, const QString &title, const QString &path,
                                       bool visible, bool oleDocument, bool chartDataSource);
    void on_processHost_subWindowRemoved(qint64 windowWid, qint64 id);

    /// Null once the page is being destroyed.
    ZDrovArdoPage *ardoPage() const;
    QList<ZDrovArdoSubPage *> documents() const;
    /// Binds the sub page that waits for the window, if there is one.
    ZDrovArdoSubPage *attachPendingSubPage(qint64 id, const QString &title, const QString &path);
    void showAttachedSubPage(ZDrovArdoSubPage *subPage);
    void noteFirstNewDocument(const ZDrovArdoSubPage *subPage);
    void addAnnouncedSubPage(ZDrovArdoSubPage *subPage, const QString &path, bool visible);
};
