#pragma once

#include <QObject>

namespace zmultilang {

/// Knows the interface languages and switches between them.
class ZLangSwitchManager : public QObject
{
    Q_OBJECT

public:
    /// May be null.
    static ZLangSwitchManager *instance();

    void loadLangSettingFile();
};

} // namespace zmultilang
