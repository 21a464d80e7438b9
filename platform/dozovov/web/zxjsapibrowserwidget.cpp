/*
 * Gives the base widget a fixed view id and passes each address to its create call as the one
 * parameter.
 */
#include "zxjsapibrowserwidget.h"

namespace {
constexpr char BrowserViewId[] = "jsapiBrowser";
} // namespace

ZxJsapiBrowserWidget::ZxJsapiBrowserWidget(QWidget *parent)
    : ZJsApiWebWidget(QString::fromLatin1(BrowserViewId), parent)
{
}

void ZxJsapiBrowserWidget::setUrl(const QString &url)
{
    create({{QStringLiteral("url"), url}});
}
