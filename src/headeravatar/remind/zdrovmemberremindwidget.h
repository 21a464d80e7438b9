#pragma once

#include "dozovov/core/izaccessiblemenu.h"
#include "dozovov/widgets/zlitebutton.h"
#include "zdrovexport.h"

#include <QColor>
#include <QJsonObject>
#include <QPointer>

class ZDrovVipConsumeNoneBtnTip;
class ZDrovVipConsumeTip;
class QTimer;

/// The header bar's membership reminder: a short text on a background coloured by the reminder's level, for a
/// signed-in member whose privileges the reminder concerns. A hover asks for the account panel or pops up a tip; a
/// click goes to the header bar, which opens the link or the pay window and marks the message read.
class ZDROV_EXPORT ZDrovMemberRemindWidget : public ZLiteButton, public IZAccessibleMenu
{
    Q_OBJECT

public:
    explicit ZDrovMemberRemindWidget(QWidget *parent = nullptr);
    ~ZDrovMemberRemindWidget() override;

    /// Whether there is a tip, and the current page may show it.
    bool isShowable() const;
    bool hasContent() const { return m_hasContent; }
    void setPageType(int type);
    void updateRemindInfo(const QString &category, const QJsonObject &remind);
    void setBussType(const QString &bussType);
    void openHttpUrlInNewTab(const QString &url);

    // What the header bar reports and passes to the pay window.
    QString bussType() const;
    QString category() const;
    QString pcCs() const;
    QString payConfigOrUnknown() const;
    QString tipsPosition() const;
    QString payWindowSource() const;
    QString componentOfPage() const;

    /// The background's three colours, for the level of the last remind data.
    QColor colour(int index) const;
    /// The colour of the text: the theme's, unless it reads badly on the background.
    QColor textColour() const;
    /// The background's colour as it is drawn: the level's, or, where the text would not read on it, the nearest on
    /// which it does.
    QColor shownColour(int index) const;
    ZDrovVipConsumeNoneBtnTip *noneBtnTip() const;
    ZDrovVipConsumeTip *consumeTip() const;

    /// Whether the remind data concerns the signed-in member's privileges as they stand.
    static bool isRemindEligible(const QJsonObject &remind);

    // What the pointer's entering opens, the account panel or the tip, is opened by Down and by a screen reader.
    bool canAccessibleShowMenu() const override;
    void accessibleShowMenu() override;

signals:
    void clickMemberRemindWidget(const QJsonObject &data, const QString &action);
    void enterMemberRemindWidget();
    void showMemberRemindWidget();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void drawText(QPainter *painter, const QRect &rect, const ZStyleOptionLiteButton &option) const override;

private slots:
    void onClicked();
    void onPrivilegeDetailChange();
    void onSkinChanged();
    void onOpenDrovNewTab(const QString &url);

private:
    void setupTips(const QJsonObject &remind);
    void deleteTips();
    void updateColours();
    bool popupReadyTip();
    void hideTips();
    void hideTipsUnlessPointed();
    bool isNoneBtnTipReady() const;
    bool isConsumeTipReady() const;
    bool opensAccountPanel() const;
    QColor headerBackground() const;

    bool m_hasContent = false;
    int m_tipType = 0;
    QColor m_colour1 = Qt::black;
    QColor m_colour2 = Qt::black;
    QColor m_colour3 = Qt::black;
    int m_pageType = -1;
    QString m_bussType = QStringLiteral("unknown");
    QString m_pcCs;
    QString m_payConfig;
    QString m_category;
    QPointer<ZDrovVipConsumeTip> m_consumeTip;
    QPointer<ZDrovVipConsumeNoneBtnTip> m_noneBtnTip;
    // A tip that the keys opened on the reminder, which goes as they leave it or at Escape.
    bool m_tipForKeys = false;
    QPointer<QWidget> m_mainWindow;
    QTimer *m_tipLeaveTimer = nullptr;
    QJsonObject m_remindInfo;
    int m_level = 0;
};

/// The type of the header bar's reports of the reminder.
QString memberRemindUnusedValue();
