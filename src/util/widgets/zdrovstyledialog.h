#pragma once

#include <QDialog>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class ZDrovShadowBorder;

// A frameless dialog for the suite's other modules: a title row, a subtitle row, a central area that
// its user fills, and a row of buttons. It is white in every skin.
class ZDrovStyleDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ZDrovStyleDialog(QWidget *parent = nullptr);

    void setTitle(const QString &text);
    QString title() const;
    QLabel *labelTitle() const { return m_title; }
    void setSubTitle(const QString &text);
    QString subTitle() const;
    // An empty size keeps the label's.
    void setTitleIcon(const QPixmap &pixmap, const QSize &size = {});
    void setSubTitleIcon(const QPixmap &pixmap, const QSize &size = {});

    // Deletes the layout before; its widgets stay with their parents.
    void setCentralLayout(QLayout *layout);
    QLayout *centralLayout() const { return m_centralLayout; }

    QHBoxLayout *buttonLayout() const { return m_buttonLayout; }
    QAbstractButton *addButton(const QString &text, bool secondary, Qt::Alignment alignment = {});
    // Adds the button as it is.
    void addButton(QAbstractButton *button, Qt::Alignment alignment = {});

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setupUi();
    QHBoxLayout *createTitleRow();
    QHBoxLayout *createSubTitleRow();

    QLabel *m_titleIcon = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_subTitleIcon = nullptr;
    QLabel *m_subTitle = nullptr;
    QVBoxLayout *m_mainLayout = nullptr;
    QHBoxLayout *m_titleLayout = nullptr;
    QLayout *m_centralLayout = nullptr;
    QHBoxLayout *m_buttonLayout = nullptr;
    ZDrovShadowBorder *m_shadowBorder = nullptr;
};
