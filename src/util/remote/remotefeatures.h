#pragma once

#include <QVariant>

struct ZLantrelCloudKey;

// Feature questions that the remote configuration has a say in.

namespace RemoteGroup {
constexpr qint64 OpenHistory = 56129;
constexpr qint64 Share = 57581;
constexpr qint64 CloudSyncFeedback = 65051;
} // namespace RemoteGroup

// Whether the cloud module's values come from the remote service. If not, they are the local switches of the same
// names, and the groups and defaults given below do not matter.
bool isRemoteConfigCacheSupported();

ZLantrelCloudKey cloudModuleKey(qint64 group);
bool isFeatureSupportedByConfig(qint64 group, const QString &name, bool defaultValue);
QVariant lantrelCloudModuleValue(qint64 group, const QString &name, const QVariant &defaultValue);

// These two ask the remote service itself. The first prefers the field's translation; the second takes the first
// configuration that has a text for the item.
QString lantrelGroupConfigString(qint64 group, const QString &field, const QString &defaultValue);
QString lantrelItemString(qint64 group, const QString &item, const QString &defaultValue);

bool isMessageCenterV2Enable();
bool isFeedbackMoveInGlobalSettings();
bool isMainFrameRedPointEnable();

// These keep their first answer.
bool isCooperationSyncAssistEnabled();
bool isSupportShareAndCooperationV2();
