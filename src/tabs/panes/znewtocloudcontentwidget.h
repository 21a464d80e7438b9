/*
 * Declares a two-row widget that offers its clicks as signals, its checkbox as a query and the
 * outline of the surrounding pane as a static path.
 */
#pragma once

#include <QPainterPath>
#include <QWidget>

class QCheckBox;
class QHBoxLayout;
class ZLiteClickableLabel;

/// The two rows of ZDrovTipNewToCloud.
class ZNewToCloudContentWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr char PaneThemeClass[] = "ZDrovDocTabStatusPane";

    explicit ZNewToCloudContentWidget(QWidget *parent = nullptr);

    static QPainterPath paneOutline(const QRect &rect);
    bool isDontPromptChecked() const;

signals:
    void openCloudDiskClicked();
    void questionClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onOpenCloudDiskClicked();
    void onQuestionClicked();

private:
    QHBoxLayout *createMessageRow();
    void fillBottomRow();

    ZLiteClickableLabel *m_openLocation;
    ZLiteClickableLabel *m_question;
    QCheckBox *m_dontPrompt;
    // Its top edge is where paintEvent() begins the band. Being declared last, it is created after
    // the labels and the checkbox, two of which later move into it.
    QWidget *m_bottomRow;
};
