#pragma once

#include "zdrovcustomcenterwidgetbase.h"

#include <QVariantMap>

/// Shows that an export to PDF has failed.
class ZDrovExportPDFFailedCenterWidget : public ZDrovCustomCenterWidgetBase
{
    Q_OBJECT

public:
    explicit ZDrovExportPDFFailedCenterWidget(QWidget *parent);

    void setParams(const QVariantMap &params);

signals:
    void retryExportPdf(const QString &id);
    void feedbackExportPdf(const QString &id);
};
