#pragma once

#include "zcfdinputboxbase.h"

#include <QVariantMap>

#include <memory>

/// Null when the dialog module is missing.
std::unique_ptr<ZCfdInputBoxBase> createInputBox();

/// What all of the shell's file dialogs do with the dialog object.
class FileDialogRun
{
public:
    using TextMap = ZCfdInputBoxBase::TextMap;

    /// An argument that is copied from one of the caller's options.
    struct Option
    {
        const char *argument;
        const char *option;
        QString fallback;
    };

    static TextMap copyOptions(const QVariantMap &options, std::initializer_list<Option> table);
    /// The first that is not empty of the option "initialDir", the remembered folder and the documents folder. The
    /// desktop keeps no folder of recent documents, only a list of them, so the documents folder stands in for it.
    static QString initialFolder(const QVariantMap &options, const QString &remembered);

    /// False when there is no dialog; nothing else may be called then.
    explicit operator bool() const { return bool(m_box); }
    ZCfdInputBoxBase *operator->() const { return m_box.get(); }

    /// \a shellless tells the dialog whether the shell runs without its frame; a dialog that is not told keeps its
    /// own frame.
    void prepare(const TextMap &arguments, bool tellShellless = true);
    /// \a title is that of the prompt for a missing file.
    void installHandlers(const QString &title);
    /// Runs it with the application in its modal state, which also blocks the documents.
    QStringList execModal(QWidget *parent, bool chooseExisting);

    QString result(const char *key) const { return m_results.value(key); }
    bool flag(const char *key) const { return result(key).toInt() != 0; }
    bool pickedOnlineForm() const { return flag("IsOpenRecentFormFile") || flag("IsOpenFromCloudWebview"); }

private:
    TextMap m_results;
    const std::unique_ptr<ZCfdInputBoxBase> m_box = createInputBox();
};
