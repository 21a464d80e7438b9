/*
 * Declares the view shown while an export runs; the frame number is a Qt property so that
 * QPropertyAnimation can write it through the meta-object system.
 */
#pragma once

#include "zdrovcustomcenterwidgetbase.h"

#include <QVariantMap>

class QLabel;
class QPropertyAnimation;
class ZLiteLabel;

/// Shows that a PDF or OFD file is being produced.
class ZDrovExportPDFCenterWidget : public ZDrovCustomCenterWidgetBase
{
    Q_OBJECT
    /// The frame of the animation.
    Q_PROPERTY(int index READ index WRITE setIndex)

public:
    explicit ZDrovExportPDFCenterWidget(QWidget *parent);

    void setParams(const QVariantMap &params);
    void setFileInfo(const QString &path);
    void prepareWidget() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void onSkinChanged();

private:
    void initUI();
    QString statusText() const;
    ZLiteLabel *createLabel(const char *colorProperty, int pixelSize);
    void cutFrames();
    bool isRunning() const;
    // Gives the first frame unless the animation runs. It reads m_animation, so that member must
    // be set before anything asks for the property.
    int index() const { return isRunning() ? m_index : 0; }
    void setIndex(int index);

    QVariantMap m_params;
    // The labels and the animation are children of this widget, so Qt deletes them with it.
    ZLiteLabel *const m_statusLabel;
    ZLiteLabel *const m_fileNameLabel;
    QLabel *const m_fileIconLabel;
    QLabel *const m_animationLabel;
    QPropertyAnimation *const m_animation;
    int m_index = 0;
    // Empty until the first showEvent(), then one pixmap per frame in playing order.
    QList<QPixmap> m_frames;
};
