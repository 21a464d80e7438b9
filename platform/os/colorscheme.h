#pragma once

#include <QObject>

#include <optional>

class QDBusVariant;

namespace os {

// The desktop portal's choice between a light and a dark look.
class ColorSchemeWatcher : public QObject
{
    Q_OBJECT

public:
    explicit ColorSchemeWatcher(QObject *parent = nullptr);

    // Empty on a desktop without the portal.
    static std::optional<bool> prefersDark();

signals:
    void changed();

private slots:
    void onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);
};

} // namespace os
