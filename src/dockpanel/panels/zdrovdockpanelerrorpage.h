#pragma once

#include "dozovov/widgets/zliteuidelayinit.h"
#include "zdrovdockpanelbasicpage.h"

#include <functional>

class ZDrovDockPanelRetryButton;
class ZLiteIconWidget;
class ZLiteLabel;

/// What a dock panel shows when its content failed: an icon, a message and a retry button, built on the first show.
class ZDrovDockPanelErrorPage : public ZLiteUiDelayInit<ZDrovDockPanelBasicPage>
{
    Q_OBJECT

public:
    explicit ZDrovDockPanelErrorPage(QWidget *parent = nullptr);

    /// An empty text is the default message.
    void setErrorText(const QString &text);
    QString errorText() const;
    void setReloadCallback(const std::function<void()> &callback) { m_reloadCallback = callback; }
    ZDrovDockPanelRetryButton *retryButton() const { return m_retryButton; }

public slots:
    void onReloadButtonClicked();

protected:
    void initUi() override;
    void showEvent(QShowEvent *event) override;

private:
    QBoxLayout *ensureLayout();
    void ensureMessage();

    ZLiteIconWidget *m_icon = nullptr;
    ZLiteLabel *m_message = nullptr;
    ZDrovDockPanelRetryButton *m_retryButton = nullptr;
    std::function<void()> m_reloadCallback;
};
