#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>

class QLabel;
class ZAutoWrapLabel;
class ZDrovSubPage;
class ZLiteClickableLabel;

/// The body of a diagram's status pane: the diagram's name and where it comes from.
class ZDrovProcessonFilePane : public QWidget
{
    Q_OBJECT

public:
    explicit ZDrovProcessonFilePane(QWidget *parent = nullptr);

    void setSubPage(ZDrovSubPage *subPage);
    ZDrovSubPage *subPage() const;
    ZAutoWrapLabel *fileNameLabel() const { return m_fileNameLabel; }
    ZLiteClickableLabel *sourceLabel() const { return m_sourceLabel; }

private:
    QPointer<ZDrovSubPage> m_subPage;
    QLabel *m_docIconLabel = nullptr;
    ZAutoWrapLabel *m_fileNameLabel = nullptr;
    QLabel *m_locationIconLabel = nullptr;
    ZLiteClickableLabel *m_sourceLabel = nullptr;
    QSize m_iconSize;
};
