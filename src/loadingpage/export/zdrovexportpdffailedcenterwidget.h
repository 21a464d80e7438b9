#pragma once

#include "zdrovcustomcenterwidgetbase.h"

#include <QVariantMap>

/// Shows that producing a PDF or OFD file has failed, or that the plug-in for it could not be loaded.
class ZDrovExportPDFFailedCenterWidget : public ZDrovCustomCenterWidgetBase
{
    Q_OBJECT

public:
    using ZDrovCustomCenterWidgetBase::ZDrovCustomCenterWidgetBase;

    void setParams(const QVariantMap &params) { m_params = params; }
    void prepareWidget() override;

signals:
    /// \a from names who asked for the file.
    void retryExportPdf(const QString &from);
    void feedbackExportPdf(const QString &from);

private slots:
    void on_lbRetryBtn_clicked();
    void on_lbFeedback_linkActivated();

private:
    void buildExportFailedUi();
    void buildPluginLoadFailedUi();
    void buildUi(const QString &picture, const QString &message, int messageWidth);
    QWidget *createPicture(const QString &icon);
    QWidget *createMessageRow(const QString &message, int width);
    QWidget *createRetryButton();

    bool m_uiBuilt = false;
    QVariantMap m_params;
};
