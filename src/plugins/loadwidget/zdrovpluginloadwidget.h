#pragma once

#include "zdrovexport.h"

#include <QWidget>

class QLabel;
class QPushButton;
class ZProgressWidget;

/// The dialog shown over a page while one of the suite's apps loads: the percentage, then the failed face with
/// "Retry". The app wrapper drives it by name through the slots and signals below, which every kind of load widget
/// offers.
class ZDROV_EXPORT ZDrovPluginLoadWidget : public QWidget
{
    Q_OBJECT

public:
    /// Builds the whole dialog, hidden; \a source names the component that asked for it.
    ZDrovPluginLoadWidget(QWidget *parent, const QString &source);

    void setVisible(bool visible) override;
    QSize sizeHint() const override;

    /// The suite's feedback dialog over the current window, for a load that went wrong; nothing without the service.
    static void showFeedbackDialog();

public slots:
    /// The load is over: the dialog goes.
    void onLoadSuccess();
    void onLoadFailed();
    /// A fraction from 0 to 1.
    void onLoadProgress(double progress);

signals:
    /// The user closed the dialog: the load is to be cancelled.
    void onCancelLoad();
    /// The user pressed "Retry".
    void onLoadAgain();
    /// The component that asked for the dialog handles feedback itself.
    void feedBack();

protected:
    /// Escape closes the dialog as its close button does.
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void onClose();
    void on_lbFeedback_linkActivated();
    void on_retryBtn_click();

private:
    void buildLoadingPanel();
    void buildFailedPanel();
    /// Lays the dialog out around one panel and shows it.
    void showPanel(QWidget *panel);
    /// Whether the feedback link leads anywhere: a feedback dialog, the asking component, or an address to open.
    bool feedbackReachable() const;

    QWidget *m_parent = nullptr;
    ZProgressWidget *m_progress = nullptr;
    QWidget *m_container = nullptr;
    QWidget *m_loadingPanel = nullptr;
    QWidget *m_failedPanel = nullptr;
    QWidget *m_titleBar = nullptr;
    QPushButton *m_retryButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    QLabel *m_percentLabel = nullptr;
    QString m_source;
    QString m_loadingText;
    QString m_failedText;
    // The loading face has been laid out since construction or the last failure.
    bool m_loadingShown = false;
};
