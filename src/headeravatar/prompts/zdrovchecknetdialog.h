#pragma once

#include "dozovov/widgets/zlitecontentdlg.h"

#include "zrt/settings.h"

/// The waiting dialog that a main window runs while the domain manager checks which cloud-service environment it
/// reaches. It shows the result and closes itself a second later; when the check asks for a restart it clears the
/// stored default login and has the cloud background host exit.
class ZDrovCheckNetDialog : public ZLiteContentDlg
{
    Q_OBJECT

public:
    ZDrovCheckNetDialog(QWidget *parent, ZLiteContentDlg::IconType iconType);

    QMargins shadowMargins() const override;
    /// How long the dialog waits for the domain manager before it takes the check as finished, in milliseconds.
    static int checkTimeoutMs();

public slots:
    void onConfigsCheckFinished(bool ignore, bool needRestart);
    void onDelayClose();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showResult(const QString &text);
    static void clearDefaultLoginData();

    bool m_systemShadow = false;
    bool m_finished = false;
};

/// Where the account SDK keeps its default login data: the plug-ins' store, in the SDK's group.
class ZAccountDefaultDataSettings : public zrt::ZPluginsSettings
{
public:
    static constexpr char Group[] = "zaccountsdk/default/data";
};
