#pragma once

#include "zdrovtabstatuspane.h"

class ZDrovWebAppContentWidget;

/// The status pane of a web app's tab: it reloads the page, or opens the suite's feedback or report form for the app.
class ZDrovWebAppTabStatusPane : public ZDrovTabStatusPane
{
    Q_OBJECT

public:
    static constexpr int ContentWidth = 250;

    explicit ZDrovWebAppTabStatusPane(QWidget *parent);

    /// The form at \a path ("/feedback/front" or "/report/front") for the web app of that title; empty without the
    /// application. It names no account: the ways of opening it sign the user in themselves.
    static QString formAddress(const QString &path, const QString &productName);
    /// Through the account SDK when it signs the user in, else through the cloud service, else in the browser.
    static void openUrl(const QString &url);

    ZDrovWebAppContentWidget *content() const { return m_content; }

    void doShow() override;

protected:
    bool isCursorOver() override;
    void initUi() override;
    bool updateContent() override;

private slots:
    void onRefreshClicked();
    void onFeedbackClicked();
    void onReportClicked();

private:
    void openForm(const QString &path);

    ZDrovWebAppContentWidget *m_content = nullptr;
};
