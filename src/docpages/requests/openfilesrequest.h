#pragma once

#include "pages/model/zdrovpage.h"

#include <QPointer>

class ZDrovArdoPage;
class ZDrovArdoPagePrivate;
class ZDrovArdoSubPage;

/// One call of ZDrovArdoPage::openFiles(). It finds or prepares a tab for each file and activates those that the
/// strategy names; a tab asks the process for its document when it is first activated.
class OpenFilesRequest
{
public:
    OpenFilesRequest(ZDrovArdoPagePrivate *page, const QList<QVariant> &args, ZDrovPage::ProxyStrategy strategy,
                     ZDrovSubPage *relative, const QVariantMap &options, bool showFront);

    bool run(const QStringList &files);

private:
    /// Null when the file has gone elsewhere or must be left alone.
    ZDrovArdoSubPage *subPageFor(const QString &file);
    QVariantMap fileInfoFor(const QString &file, const ZDrovArdoSubPage *open) const;
    void reuse(ZDrovArdoSubPage *subPage, const QString &file);
    bool openInOwnWindow(const QString &file);
    ZDrovArdoSubPage *prepare(const QString &file);
    void chooseOpenMode(ZDrovArdoSubPage *subPage, const QString &file);
    void openHidden(ZDrovArdoSubPage *subPage);
    void activateIfVisible(ZDrovArdoSubPage *subPage);
    bool finish(ZDrovArdoSubPage *last);
    void recordWaitingFiles() const;
    QString optionText(const char *key) const;

    ZDrovArdoPagePrivate *const d;
    ZDrovArdoPage *const m_page;
    const QList<QVariant> m_args;
    ZDrovPage::ProxyStrategy m_strategy;
    const QPointer<ZDrovSubPage> m_relative;
    const QVariantMap m_options;
    const bool m_showFront;

    bool m_created = false;
    bool m_reused = false;
    bool m_makeCurrent = false;
    bool m_activated = false;
    bool m_shownToFront = false;
    bool m_recordWanted = false;
    QPointer<ZDrovMainWindow> m_lastOwnWindow;
    QList<QPointer<ZDrovArdoSubPage>> m_prepared;
};
