#pragma once

#include <QWidget>

class QHBoxLayout;
class ZLiteButton;
class ZLiteLabel;

/// A row of buttons and labels across a document's view, in the colours and at the height of a theme class.
class Bar : public QWidget
{
    Q_OBJECT

public:
    /// \a lineAt is the edge that faces the document.
    Bar(const QString &themeClass, Qt::Edge lineAt, QWidget *parent = nullptr);

    ZLiteButton *addButton(const QString &icon, const QString &text, const QString &toolTip = {});
    ZLiteLabel *addLabel(int stretch = 0);
    /// A label that takes the room left and breaks its text into as many lines as it needs; the bar grows with them.
    ZLiteLabel *addWrappingLabel();
    void addIcon(const QString &icon);
    void addSeparator();
    void addStretch();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    /// A button that shows its icon alone while the bar is too narrow for every text, and then names itself in its
    /// tool tip.
    struct Labelled
    {
        ZLiteButton *button;
        QString text;
        QString toolTip;
    };

    void fitTexts();

    const QString m_themeClass;
    const Qt::Edge m_lineAt;
    QHBoxLayout *const m_row;
    QList<QWidget *> m_separators;
    QList<Labelled> m_labelled;
    bool m_iconsOnly = false;
    /// What the row needs with every text, as last measured while they showed.
    int m_widthWithTexts = 0;
};
