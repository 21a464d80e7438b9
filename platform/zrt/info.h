#pragma once

#include <QString>

// Facts about this build and the machine that it runs on.
namespace zrt::info {

// Four numbers: "12.1.0.1".
QString version();
// The version that this installation replaced; empty when there was none.
QString lowerVersion();
QString buildId();
QString buildCpuArch();

QString platform();
QString osName();
QString osVersion();
QString osArch();
QString osLocale();

} // namespace zrt::info

namespace zrt::sysinfo {

// Physical memory in MB. Either pointer may be null; on failure the values are left as they are.
bool GetMemoryInfo(quint64 *availableMb, quint64 *totalMb = nullptr);

} // namespace zrt::sysinfo
