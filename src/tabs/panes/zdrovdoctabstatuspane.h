#pragma once

#include "zdrovtabstatuspane.h"

#include <QMap>

class ZDrovArdoSubPage;
class ZDrovTabFilePane;

/// The status pane of a document's tab: the document's name, where it is, and its cloud and upload state.
class ZDrovDocTabStatusPane : public ZDrovTabStatusPane
{
    Q_OBJECT

public:
    static constexpr int ContentWidth = 364;
    static constexpr int AfterSaveShowMs = 3000;

    explicit ZDrovDocTabStatusPane(QWidget *parent);

    void setPageType(int pageType);
    /// What the statistics of the file pane name as the way in which it was opened.
    void setStatPosition(const QString &position);
    ZDrovTabFilePane *filePane() const { return m_filePane; }

    void doShow() override;

    /// What the pane would tell of \a document's place in the cloud and of its upload, as one text for a screen
    /// reader; empty for a document that is not in the cloud.
    static QString describeCloudState(ZDrovArdoSubPage *document);

public slots:
    void onItemFileSizeCalculateFinished(const QString &path, const QMap<QString, QString> &record);

protected:
    void initUi() override;
    bool updateContent() override;

private:
    ZDrovArdoSubPage *document() const;
    void measureFileSize(const QString &path, const QMap<QString, QString> &record);

    ZDrovTabFilePane *m_filePane = nullptr;
    /// The document whose information the file pane hears.
    QPointer<ZDrovArdoSubPage> m_shownDocument;
};
