#pragma once

#include "tabs/tab/zdrovtabdelegate.h"

class ZDrovArdoSubPage;

/// The look of a document's tab: its file icon, state icon and close button.
class ZDrovArdoTabDelegate : public ZDrovTabDelegate
{
    Q_OBJECT

public:
    ZDrovArdoTabDelegate(QWidget *host, ZDrovArdoSubPage *subPage, QObject *parent);
};
