#pragma once

#include "zdrovcustomcenterwidgetbase.h"

#include <QVariantMap>

/// Shows that a file is being exported to PDF.
class ZDrovExportPDFCenterWidget : public ZDrovCustomCenterWidgetBase
{
    Q_OBJECT

public:
    explicit ZDrovExportPDFCenterWidget(QWidget *parent);

    void setParams(const QVariantMap &params);
};
