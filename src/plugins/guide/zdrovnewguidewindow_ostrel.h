#pragma once

#include <QDialog>
#include <QPointer>

/// The window of a guide page. It stays transparent until its page has loaded, then comes to the front; a page that
/// fails to load closes it.
class ZDrovNewGuideWindow_Ostrel : public QDialog
{
    Q_OBJECT

public:
    explicit ZDrovNewGuideWindow_Ostrel(QWidget *parent = nullptr);

    /// The widget that shows the page, whose opacity follows the window's.
    void setContentWidget(QWidget *content) { m_content = content; }

public slots:
    void onCloseWindow();
    void onWebViewLoadFinished(bool ok);

private:
    QPointer<QWidget> m_content;
};
