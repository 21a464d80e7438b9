#pragma once

#include "zjsapiwebwidget.h"

/// The script-API browser that a page opens in a tab of its own: a script web widget that takes its address and, for
/// a plug-in, whether it keeps its cookies apart, before it is shown.
class ZxJsapiBrowserWidget : public ZJsApiWebWidget
{
    Q_OBJECT

public:
    explicit ZxJsapiBrowserWidget(QWidget *parent = nullptr);

    /// Loads the address, asking for the view the first time.
    void setUrl(const QString &url);
};
