#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class QVBoxLayout;
class ZLiteClickableLabel;
class ZLiteTipLabel;

/// A column of message lines of the file pane, each with an optional second link beside it. The lines are rich text:
/// a caller escapes whatever text comes from outside. Lines are made as they are first needed and reused after clear().
class ZDrovTipGroup : public QWidget
{
    Q_OBJECT

public:
    explicit ZDrovTipGroup(QWidget *parent = nullptr);

    /// Shows one more line. An empty text leaves the line hidden, but it still takes its place.
    void addTip(const QString &text, int underlineMode = 0, int boldMode = 0, const QString &objectName = {},
                int tipType = 0, const QString &otherText = {}, int otherUnderlineMode = 0,
                const QString &otherObjectName = {});
    /// Hides every line.
    void clear();
    void setLabelColor(const QColor &color);
    void setFirstLabelColor(const QColor &color);
    void setOtherHoverColor(const QColor &color);
    /// Recolours the lines, only while the group is clickable and highlights on hover.
    void applyLineColor(const QColor &color);

    /// Lines in use, the hidden ones of empty texts included.
    int usedCount() const { return m_usedCount; }
    QList<ZLiteTipLabel *> tipLabels() const { return m_tipLabels; }
    QList<ZLiteClickableLabel *> otherLabels() const { return m_otherLabels; }

    QSize sizeHint() const override;

    /// Whether a click on \a line, its keys or a screen reader's press choose it: the hand that it shows under the
    /// pointer, wherever the pointer is.
    bool isLineClickable(const ZLiteTipLabel *line) const;

    /// Lines show the hand while hovered.
    bool m_bClickable = false;
    /// Lines take the hover colour while the pointer is on the group.
    bool m_bHoverHighlight = false;

signals:
    void labelClicked(QObject *label);
    void otherLabelClicked(QObject *label);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private slots:
    void onLabelClicked();
    void onLabelLinkClicked();
    void onOtherLabelClicked();
    void onLabelMouseHoverChanged(bool hovered);

private:
    void addRow(int created, int underlineMode, int boldMode);

    QVBoxLayout *m_layout = nullptr;
    QList<ZLiteTipLabel *> m_tipLabels;
    QList<ZLiteClickableLabel *> m_otherLabels;
    int m_usedCount = 0;
    QColor m_textColor;
    QColor m_firstLineColor;
    QColor m_otherHoverColor;
    int m_rowGap = 1;
};
