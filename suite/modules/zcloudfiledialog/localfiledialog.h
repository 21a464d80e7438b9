#pragma once

#include "app/filedialog/zcfdinputboxbase.h"

#include <QFileDialog>

/// Qt's file dialog, set up from the shell's arguments.
class LocalFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    LocalFileDialog(QWidget *parent, const ZCfdInputBoxBase::TextMap &arguments, bool chooseExisting);

    /// It is called in place of Qt's own message for a file that does not exist.
    void setMissingFileHandler(const ZCfdInputBoxBase::MissingFileHandler &handler) { m_missingFileHandler = handler; }

    void accept() override;

private:
    void setUpSaving(const ZCfdInputBoxBase::TextMap &arguments);

    ZCfdInputBoxBase::MissingFileHandler m_missingFileHandler;
};
