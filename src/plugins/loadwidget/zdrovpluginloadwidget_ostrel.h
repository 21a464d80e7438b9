#pragma once

#include "zdrovexport.h"

#include <QWidget>

class QGraphicsDropShadowEffect;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class ZLiteLabel;

/// The international edition's load dialog: a themed card with a shadow that shows the progress, then the failure
/// with "Retry". It serves the same slots and signals as ZDrovPluginLoadWidget.
class ZDROV_EXPORT ZDrovPluginLoadWidget_ostrel : public QWidget
{
    Q_OBJECT

public:
    explicit ZDrovPluginLoadWidget_ostrel(QWidget *parent = nullptr);

public slots:
    void showLoadingUi();
    void showLoadFailedUi();
    /// A fraction from 0 to 1.
    void onLoadProgress(double progress);
    void onLoadFailed();
    void onLoadSuccess();
    void onClose();
    void onFeedbackLinkClicked();

signals:
    void onLoadAgain();
    void onCancelLoad();
    void feedback();

protected:
    /// Escape closes the dialog as its close button does.
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void updateStyle();

private:
    void buildHeader();
    void buildLoadingPanel();
    void buildFailedPanel();
    QColor themeColor(const char *key, QRgb defaultColor) const;
    void centreOverParent();
    // Shown centred over its parent, with the keyboard, unless it shows already.
    void showOverParent();
    /// A length of the window, which holds the card and the room for its shadow.
    int windowLength(int length) const;

    QVBoxLayout *m_mainLayout = nullptr;
    QWidget *m_card = nullptr;
    QWidget *m_header = nullptr;
    QWidget *m_failedPanel = nullptr;
    QWidget *m_loadingPanel = nullptr;
    QLabel *m_iconLabel = nullptr;
    QLabel *m_titleLabel = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_percentLabel = nullptr;
    ZLiteLabel *m_messageLabel = nullptr;
    QPushButton *m_retryButton = nullptr;
    QGraphicsDropShadowEffect *m_shadow = nullptr;
    const QString m_themeClass;
    int m_chunkOffset = 0;
    int m_shadowRoom = 0;
};
