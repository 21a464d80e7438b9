#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QSpacerItem;
class QHBoxLayout;
class QVBoxLayout;
class ZLiteShadowBorder;

/// The modal dialog of the forced login: it asks to confirm leaving without logging in ("exit"), or says that the
/// login failed and offers to view documents only ("loginfail"). It only answers; the caller acts on the result.
class ZDrovUnloginExitDlg : public QDialog
{
    Q_OBJECT

public:
    ZDrovUnloginExitDlg(QWidget *parent, const QString &type);

    void setFromComponent(bool fromComponent);
    /// The address of the feedback page, as the link opens it.
    QString feedbackUrl() const;

public slots:
    void onAccept();
    void onCancel();
    void feedback();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildForm();
    void applyType();
    void scaleForm();
    QString page() const;

    QVBoxLayout *m_layout = nullptr;
    QHBoxLayout *m_row1 = nullptr;
    QHBoxLayout *m_row2 = nullptr;
    QHBoxLayout *m_row4 = nullptr;
    QHBoxLayout *m_row5 = nullptr;
    QHBoxLayout *m_row3 = nullptr;
    QSpacerItem *m_topSpacer = nullptr;
    QSpacerItem *m_aboveText = nullptr;
    QSpacerItem *m_afterText = nullptr;
    QSpacerItem *m_betweenButtons = nullptr;
    QLabel *m_ico = nullptr;
    QLabel *m_titleInfo = nullptr;
    QLabel *m_textInfo1 = nullptr;
    QLabel *m_textInfo2 = nullptr;
    QPushButton *m_feedback = nullptr;
    QPushButton *m_accept = nullptr;
    QPushButton *m_cancel = nullptr;
    ZLiteShadowBorder *m_shadowBorder = nullptr;
    QString m_type;
    bool m_fromComponent = false;
};
