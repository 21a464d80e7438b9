#pragma once

#include "dozovov/recent/recordinfo.h"
#include "zpagekit/zcolumnpage.h"

class ZDocumentCards;
class ZRecentFileList;
class ZStartPageSearchBox;

/// What a main window shows first: new documents of each kind, Open, a search, the recent files, the skin centre and
/// the account entry.
class ZStartPage : public ZColumnPage
{
    Q_OBJECT

public:
    explicit ZStartPage(QWidget *parent);

    WidgetType type() const override { return pageStartPage; }
    QString getPageTitle() const override;
    ZDrovSubPage *createSubPage(ZDrovSubPages *list) override;
    /// Carries out "createAndOpenFile&<application>&<source>". Commands of the cloud's file list are logged; any other
    /// text only asks for the page as it is.
    void notify(const QString &text) override;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *createSkinButton();
    void reloadRecentFiles();
    /// Gives the list and the search the recent files as they are now.
    void listRecentFiles();
    void openRecentFile(const RecordInfo &record);

    ZDocumentCards *const m_cards;
    ZRecentFileList *const m_recentFiles;
    ZStartPageSearchBox *const m_search;
    bool m_listingPosted = false;
};
