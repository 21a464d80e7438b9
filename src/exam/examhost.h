#pragma once

/// How the shell and an exam host find each other.
namespace examhost {

/// A host holds one of these named mutexes while it runs. Only the first kind of host scores.
constexpr const char *InstanceMutexes[] = {
    "__#_ARDOEXAM_APP_INSTANCE_KEY_#__",
    "__#_TARNISEXAM_APP_INSTANCE_KEY_#__",
    "__#_BRISOLENEXAM_APP_INSTANCE_KEY_#__",
};
constexpr char ServerName[] = "ArdoExam_Server_BE55BC4B-504D-45B4-B5A4-22BD51871923";
/// The window message that a host broadcasts when it listens, for shells that were there before it.
constexpr char ReadyMessage[] = "Exam_Server_5FFDEACE-6C1B-4F64-8AA2-CF493D5A44F3";

} // namespace examhost
