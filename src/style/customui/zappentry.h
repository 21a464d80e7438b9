#pragma once

#include "zappentrybase.h"

#include <QIcon>

/// An entry that the user can click.
class ZAppEntry : public ZAppEntryBase
{
    Q_OBJECT

public:
    using ZAppEntryBase::ZAppEntryBase;

    QString image() const { return m_image; }
    QIcon icon() const { return m_icon; }

public slots:
    void onTriggered();

protected:
    void parseAttributes(const ZCustomUi_Context &context, const QJsonObject &object) override;
    void parseAttributes(const ZCustomUi_Context &context, IJSONValue *object) override;

private:
    void loadIcon();

    QString m_image;
    QIcon m_icon;
};
