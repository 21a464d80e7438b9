#pragma once

#include "tabs/tab/zdrovmorphsupport.h"

#include <QObject>
#include <QPointer>

class QPainter;
class ZDrovStyleTab;

/// The rotating loading icon of one script-API browser tab: up to 30 turns of a second each, then it stands still
/// until it is stopped and started again.
class ZDrovJsapiPageTabIconMorphHelp : public QObject, public ZDrovMorphSupport
{
    Q_OBJECT

public:
    static constexpr char LoadingMorph[] = "propLoadingMorphValue";
    static constexpr int MaxRounds = 30;

    ZDrovJsapiPageTabIconMorphHelp(QObject *parent, QWidget *tab);
    ~ZDrovJsapiPageTabIconMorphHelp() override;

    void startLoadingMorph();
    void stopLoadingMorph();
    void paintLoadingIcon(QPainter *painter, ZDrovStyleTab *option, QWidget *widget);
    bool isLoadingMorphRunning() const { return isMorphRunning(LoadingMorph); }
    int rounds() const { return m_rounds; }

protected:
    void updateForMorphing(const QStringList &names) override;
    void morphEndEvent(const QString &name, bool forward) override;

private:
    void runRound();

    QPointer<QWidget> m_tab;
    bool m_running = false;
    int m_rounds = 0;
};
