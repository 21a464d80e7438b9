// What an exam host asks of the shell. The shell connects to the host and serves this; text is UTF-8.

namespace cpp ardo.exam

service zardoexamservices {
    // Closes every window without asking to save. Answered before that.
    void notifyApplicationQuit()
    // The document process's result; -1 when the file is not open or the backup could not be asked for.
    i64 notifyFileBackup(1: string fileName, 2: string backupFileName)
    // Answered before the tabs close, which they may refuse.
    void notifyCloseFiles(1: list<string> files)
    // 0 once it is saved, otherwise 1.
    i64 notifySaveFile(1: string fileName)
    list<string> queryFilesIsOpen(1: list<string> files)
    list<string> queryAllOpenFiles()
    // 0 when a main window took the request, otherwise 1.
    i64 notifyOpenFile(1: string filePath, 2: bool visible)

    // These three are never answered.
    void notifySetPreviewMode(1: bool preview)
    void receiveMsg(1: string msg)
    void sendMsg(1: string msg)
}
