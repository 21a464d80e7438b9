#pragma once

#include <QStringList>
#include <QWidget>

class ZDrovWebAppButtonWidget;

/// The buttons of the web-app pane: reload the page, send feedback, report the page.
class ZDrovWebAppContentWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZDrovWebAppContentWidget(QWidget *parent = nullptr);

    /// The words of its commands, in the order in which they stand.
    static QStringList commandTexts();

    ZDrovWebAppButtonWidget *refreshButton() const { return m_refreshButton; }
    ZDrovWebAppButtonWidget *feedbackButton() const { return m_feedbackButton; }
    ZDrovWebAppButtonWidget *reportButton() const { return m_reportButton; }

signals:
    void refreshClicked();
    void feedbackClicked();
    void reportClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ZDrovWebAppButtonWidget *m_refreshButton = nullptr;
    ZDrovWebAppButtonWidget *m_feedbackButton = nullptr;
    ZDrovWebAppButtonWidget *m_reportButton = nullptr;
};
