#pragma once

#include "idl/zardoexamservices.h"

class ZArdoExamClientProcess;

/// Carries out an exam host's requests on the document tabs of all main windows. Whatever may open a dialog or needs a
/// document process is done from the event loop, after the call has returned.
class ZExamServicesClientHandler : public ardo::exam::zardoexamservicesCobSvIf
{
public:
    using Done = std::function<void()>;
    using ZReturnCob = std::function<void(const int64_t &)>;
    using Texts = std::vector<std::string>;
    using TextsCob = std::function<void(const Texts &)>;

    explicit ZExamServicesClientHandler(ZArdoExamClientProcess *client);

    void notifyApplicationQuit(Done done) override;
    void notifyFileBackup(ZReturnCob answer, const std::string &fileName, const std::string &backupFileName) override;
    void notifyCloseFiles(Done done, const Texts &files) override;
    void notifySaveFile(ZReturnCob answer, const std::string &fileName) override;
    void queryFilesIsOpen(TextsCob answer, const Texts &files) override;
    void queryAllOpenFiles(TextsCob answer) override;
    void notifyOpenFile(ZReturnCob answer, const std::string &filePath, bool visible) override;

    // Hosts do not expect an answer to these.
    void notifySetPreviewMode(Done, bool preview) override;
    void receiveMsg(Done, const std::string &) override {}
    void sendMsg(Done, const std::string &) override {}

private:
    void defer(const std::function<void()> &work);

    ZArdoExamClientProcess *const m_client;
};
