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

    // Empty on a desktop without the portal, and while a portal that has let the first question go unanswered for
    // FirstAnswerWaitMs has still not answered: it is not waited for again until it does, and its late answer is
    // announced as a change.
    static std::optional<bool> prefersDark();

    // How long the first question waits for the portal, a moment that a user does not notice.
    static constexpr int FirstAnswerWaitMs = 100;

signals:
    void changed();

private slots:
    void onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);
};

} // namespace os
