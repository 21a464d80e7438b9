#pragma once

#include "zdelayshowwidget.h"

#include <QPointer>

class ZDrovArdoSubPage;
class ZDrovStandaloneWindowHeaderbar;
class ZDrovTabFilePane;

/// The pop-up under a standalone window's header bar that describes its document as a tab's status pane does: its
/// name, where it is, and its cloud and upload state. The header bar also keeps one that it never shows, to read the
/// document's name and folder for its title.
class ZDrovDocStandaloneInfoPane : public ZDelayShowWidget
{
    Q_OBJECT

public:
    /// How the pane was called up: the keyboard's pane shows and hides at once.
    enum PopupMode { PointerMode = 0, KeyboardMode = 1 };
    static constexpr int ShadowMargin = 10;
    static constexpr int ContentWidth = 364;
    /// Between the header bar's bottom edge and the pane's visible box.
    static constexpr int GapBelowHeader = 2;

    explicit ZDrovDocStandaloneInfoPane(QWidget *parent = nullptr);

    /// The header bar's own pane.
    static ZDrovDocStandaloneInfoPane *create(ZDrovStandaloneWindowHeaderbar *header);

    /// Shows the header bar's document. False while it has no real folder, or no document at all; the texts are
    /// filled only when there is a document.
    bool setSubPage(ZDrovStandaloneWindowHeaderbar *header, QString &fileName, QString &path);

    void setAnchor(ZDrovStandaloneWindowHeaderbar *header);
    ZDrovStandaloneWindowHeaderbar *anchor() const;
    void setPopupMode(int mode) { m_popupMode = mode; }
    int popupMode() const { return m_popupMode; }
    ZDrovTabFilePane *filePane() const { return m_filePane; }
    /// Since the first saved local document it showed, the pane shows only while a window of the application is active.
    bool isAfterSaveMode() const { return m_afterSaveMode; }

    void doShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool isCursorOver() override;
    void initUi() override;
    bool updateContent() override;
    void updatePosition() override;

protected slots:
    void onContentChanged();

private:
    /// Hides the keyboard's pane and gives the focus back to the header bar.
    void closeByKeyboard();

    QPointer<ZDrovStandaloneWindowHeaderbar> m_anchor;
    ZDrovTabFilePane *m_filePane = nullptr;
    bool m_afterSaveMode = false;
    int m_margin = 0;
    int m_popupMode = PointerMode;
    /// The document whose information the file pane hears.
    QPointer<ZDrovArdoSubPage> m_shownDocument;
};
