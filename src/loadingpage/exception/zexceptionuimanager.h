#pragma once

#include <QVariantMap>

#include <functional>

class QDialog;
class QWidget;

enum class ZExceptionType { Crash = 1, NotFound = 2, LaunchFail = 3, CannotClose = 4, Corrupted = 5, CannotStart = 7 };

/// Builds the newer pages and dialogs that tell the user of a failure.
class ZExceptionUIManager
{
public:
    /// What the controls of one kind do, by their position.
    using Actions = QMap<int, std::function<void()>>;

    static ZExceptionUIManager *instance();

    QDialog *createDialog(ZExceptionType type, const QVariantMap &properties, const Actions &buttons,
                          const Actions &links, const Actions &others, QWidget *parent);
};
