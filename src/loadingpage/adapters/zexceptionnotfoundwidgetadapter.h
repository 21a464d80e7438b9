#pragma once

#include "zexceptionadapterbase.h"

class ZDrovSubPage;

/// The newer-style page for a document whose file is gone.
class ZExceptionNotFoundWidgetAdapter : public ZExceptionAdapterBase
{
    Q_OBJECT

public:
    explicit ZExceptionNotFoundWidgetAdapter(ZDrovArdoPage *page, QWidget *parent = nullptr);

    /// Shows the page for the current document.
    void updateFromPage();
    QVariantMap buildProperties() const;

public slots:
    void onSubPageActivated(ZDrovSubPage *subPage);

private:
    QString m_recoverFileId;
};
