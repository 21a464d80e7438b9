#include "zdrovplexatabbutton.h"

#include "util/unimplemented.h"

ZDrovPlexaTabButton::ZDrovPlexaTabButton(QWidget *parent, const QString &text)
    : ZDrovPlexaTabButtonBase(parent)
{
    init(text);
}

ZDrovPlexaTabButton::~ZDrovPlexaTabButton() = default;

void ZDrovPlexaTabButton::init(const QString &text)
{
    DROV_UNIMPLEMENTED();
    ZDrovPlexaTabButtonBase::init(text);
}

void ZDrovPlexaTabButton::handleClicked()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPlexaTabButton::setVisible(bool visible)
{
    DROV_UNIMPLEMENTED();
    ZDrovPlexaTabButtonBase::setVisible(visible);
}

void ZDrovPlexaTabButton::closeFromMenu()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPlexaTabButton::noLongerShowFromMenu()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPlexaTabButton::popupMenu(const QPoint &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPlexaTabButton::onCloseBtnClicked()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPlexaTabButton::enterEvent(QEvent *event)
{
    ZDrovPlexaTabButtonBase::enterEvent(event);
}

void ZDrovPlexaTabButton::createHoverTip()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPlexaTabButton::initLantrel()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPlexaTabButton::updateLantrelConfig()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPlexaTabButton::onVornConfigNotify(qint64, qint64)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPlexaTabButton::onEntryControlUpdate(bool, const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPlexaTabButton::updateWidget()
{
    update();
}

void ZDrovPlexaTabButton::updateAfterMenuExit()
{
    DROV_UNIMPLEMENTED();
}

bool isPlexaTabShow()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void setPlexaTabShow(bool)
{
    DROV_UNIMPLEMENTED();
}

void postPlexaStatistic(const QString &, QHash<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

void postPlexaDisplayStatisticOnce()
{
    DROV_UNIMPLEMENTED();
}

QString getModulePath(const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}
