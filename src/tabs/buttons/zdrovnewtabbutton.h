#pragma once

#include "dozovov/core/izaccessiblemenu.h"
#include "dozovov/widgets/zlitebutton.h"
#include "tabs/tab/zdrovmorphsupport.h"

class OfficialDropdownMenu;

/// The "+" button of the tab bars. It is plain, or split into a main part and an arrow, or, in the official-document
/// component, a text that opens a drop-down as soon as the pointer enters it. A screen reader presses the main part and
/// shows the arrow's menu or the drop-down.
class ZDrovNewTabButton : public ZLiteButton, public ZDrovMorphSupport, public IZAccessibleMenu
{
    Q_OBJECT

public:
    ZDrovNewTabButton(QWidget *parent, bool officialMode);

    bool isSplittedStyle() const { return m_split; }
    void setSplittedStyle(bool split);
    bool isTextShown() const { return m_textShown; }
    /// Fades the text in, where the edition shows one.
    void showText();
    /// While off, entering the button opens no drop-down.
    void setHoverPaneEnabled(bool enable) { m_hoverPaneEnabled = enable; }

    /// The width of the arrow part.
    static int newDocMenuScaledMargin();
    QRect buttonPartRect() const { return partRect(MainPart, rect()); }
    QRect arrowPartRect() const { return partRect(ArrowPart, rect()); }

    /// Reports "show" or "click", in the editions that count them.
    static void postUsageEvent(const QString &action);

    QSize sizeHint() const override;

    bool canAccessibleShowMenu() const override;
    void accessibleShowMenu() override;

public slots:
    /// Shows a part as held for as long as the panel that it opened is up.
    void updateButtonState(bool down, bool mainPart);

signals:
    void newDocument();
    void newOfficialDocument();
    void newDocumentFromOfficialTemplate();
    void arrowSymbolButtonClicked();
    void startNewTabBtnMoveAnimaiton(QPoint pos);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

    void initStyleOption(ZStyleOptionLiteButton *option) const override;
    void drawText(QPainter *painter, const QRect &rect, const ZStyleOptionLiteButton &option) const override;
    void resetDeviceDependentResources() override;
    void updateForMorphing(const QStringList &names) override;

private:
    enum Part { NoPart = 0, MainPart = 1, ArrowPart = 2 };

    static constexpr char TextMorphName[] = "textShow";

    static QRect partRect(Part part, const QRect &whole);
    Part partAt(const QPoint &pos) const;
    Part highlightedPartAt(const QPoint &pos) const;
    void setPressedMark(bool pressed);
    /// What the arrow does when it is clicked or chosen with the keys; \a how is logged.
    void openArrowMenu(const QString &how);
    void showDropdown();

    void paintOfficial();
    void paintSplit();

    const bool m_officialMode;
    bool m_textShown = true;
    bool m_split = false;
    bool m_hoverPaneEnabled = true;
    /// As the tab bar has imposed it.
    bool m_mainPartHeld = false;
    Part m_hoveredPart = NoPart;
    OfficialDropdownMenu *m_dropdown = nullptr;
};
