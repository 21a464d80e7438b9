#pragma once

#include "zdrovplexatabbuttonbase.h"

#include <QHash>

/// The template store's entry on the tab bar. Whether it shows, and under which title, follows switches, the
/// plug-in settings, the entry control and a remote configuration group.
class ZDrovPlexaTabButton : public ZDrovPlexaTabButtonBase
{
    Q_OBJECT

public:
    ZDrovPlexaTabButton(QWidget *parent, const QString &text);
    ~ZDrovPlexaTabButton() override;

    void init(const QString &text) override;
    void handleClicked() override;
    void setVisible(bool visible) override;

    /// Also tells the controller that the user closed the button.
    void closeFromMenu() override;
    void noLongerShowFromMenu() override;

public slots:
    void popupMenu(const QPoint &globalPos) override;
    void onCloseBtnClicked() override;

protected:
    void enterEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private slots:
    void initLantrel();
    void updateLantrelConfig();
    void onVornConfigNotify(qint64 project, qint64 group);
    void onEntryControlUpdate(bool hidden, const QString &entryId, const QString &source);

private:
    /// Lets the store's page library attach its tip to the button, once.
    void createHoverTip();

    bool m_hoverTipCreated = false;
};

/// Whether the user keeps the store's entry shown by default.
bool isPlexaTabShow();
void setPlexaTabShow(bool show);
void postPlexaStatistic(const QString &event, QHash<QString, QString> &params);
/// The display statistic, once per process.
void postPlexaDisplayStatisticOnce();
/// The file of a module: the loaded library where there is one, else its place in the plug-in folder; empty for a
/// module that is not installed.
QString getModulePath(const QString &moduleName);
