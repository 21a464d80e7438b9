#pragma once

#include <QString>

#include <atomic>

// The suite's performance tool: named marks, written with their time and thread to one text file.
// Callers test g_perfToolEnabled before each call, so that a mark costs nothing while the tool is off.
namespace PerfProxy {

extern std::atomic<bool> g_perfToolEnabled;

// The kind of log entry and the stub level that all of the suite's own marks have.
constexpr quint16 DefaultLogKind = 1;
constexpr int DefaultStubLevel = 255;

// Turns the tool on, appending to outputFile or, when that is empty, to the file that the environment variable
// ARDO_PERF_LOG names. With neither, the tool stays off.
void PerfEnvInitImpl(const QString &outputFile = {});
void PerfEnvTermImpl();

// The ids under which the tool knows a name and a detail text. Id 0 is the empty text.
struct ZEnvState
{
    explicit ZEnvState(const char *name, const QString &detail = {});

    quint16 nameId;
    quint16 detailId;
};

void PerfLogBegin(quint16 kind, quint16 nameId, quint16 detailId);
void PerfLogEnd(quint16 kind, quint16 nameId, quint16 detailId);

// The same by text. The ids are handed out on request, so that PerfLogEnd can close the entry.
void PerfLogBegin2(quint16 kind, const char *name, const QString &detail = {}, quint16 *nameId = nullptr,
                   quint16 *detailId = nullptr);
void PerfLogEnd2(quint16 kind, const char *name, const QString &detail = {}, quint16 *nameId = nullptr,
                 quint16 *detailId = nullptr);

void PerfStubBegin(const char *name, int level = DefaultStubLevel);
void PerfStubEnd(const char *name, int level = DefaultStubLevel);

} // namespace PerfProxy
