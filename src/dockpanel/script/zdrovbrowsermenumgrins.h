#pragma once

#include <QMap>
#include <QString>

class ZDrovSubPage;

/// Knows the online documents that web pages show, and the menu items that go with them.
class ZDrovBrowserMenuMgrIns
{
public:
    static ZDrovBrowserMenuMgrIns *instantce();

    /// What the web page has told of its document, such as its "fileName".
    QMap<QString, QString> getFileInfo(const ZDrovSubPage *subPage) const;
};
