#pragma once

#include "zcrashdumper/common/pipe.h"

/// Runs beside its clients and writes the report when one of them asks. It ends with the last of them.
class DumpServer
{
public:
    struct Client
    {
        int pid;
        os::Descriptor process;
        zcrashdumper::EventPair events;
    };

    DumpServer(os::Descriptor pipe, Client first);

    void run();

private:
    void answerRequest();
    void answerRegistration(int connection, int claimedPid);
    static void dump(const Client &client);

    const os::Descriptor m_pipe;
    const os::Descriptor m_ownProcess;
    std::vector<Client> m_clients;
    bool m_shuttingDown = false;
};
