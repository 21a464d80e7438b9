#pragma once

#include <QPointer>

class ZDrovArdoPage;

/// Shows a page's blank placeholder for the length of a scope, then puts back what was shown before, unless the page
/// has switched to something else meanwhile.
class ZDrovWindowBlankEnter
{
public:
    ZDrovWindowBlankEnter(ZDrovArdoPage *page, bool enter);
    ~ZDrovWindowBlankEnter();
    Q_DISABLE_COPY_MOVE(ZDrovWindowBlankEnter)

private:
    QPointer<ZDrovArdoPage> m_page;
    int m_previousType;
};
