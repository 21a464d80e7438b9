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

signals:
    /// \a removed is false when the sub page of the window stays in the list.
    void subWindowRemoved(bool removed);
};
