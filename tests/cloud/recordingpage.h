#pragma once

#include "pages/model/zdrovpage.h"

#include <QStringList>
#include <QVariantMap>

namespace test {

/// A document page that notes what it is asked to open or create, as "open 3 a.docx" or "new 3 ", and the options of
/// the last request.
class RecordingPage : public ZDrovPage
{
public:
    explicit RecordingPage(QWidget *parent, WidgetType type = pageMd)
        : ZDrovPage(parent)
        , m_type(type)
    {
    }

    WidgetType type() const override { return m_type; }
    QString getPageTitle() const override { return {}; }
    bool openFiles(const QStringList &files, const QList<QVariant> &, ProxyStrategy, ZDrovSubPage *,
                   const QVariantMap &extra, bool) override
    {
        return note("open", files.join(','), extra);
    }
    bool newDocument(const QString &file, const QList<QVariant> &, ProxyStrategy, ZDrovSubPage *,
                     const QVariantMap &extra) override
    {
        return note("new", file, extra);
    }

    /// What every recording page was asked, in order.
    static inline QStringList calls;
    static inline QVariantMap lastOptions;

protected:
    bool note(const char *operation, const QString &file, const QVariantMap &extra)
    {
        calls << QStringList{operation, QString::number(m_type), file}.join(' ');
        lastOptions = extra;
        return true;
    }

private:
    const WidgetType m_type;
};

} // namespace test
