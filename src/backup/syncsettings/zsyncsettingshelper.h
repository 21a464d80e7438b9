#pragma once

class ISyncSettingsData;
class IZSyncTempSpace;
struct ZSyncConflictInfo;
struct ZSyncDiffInfo;

// Diff and merge of synchronised settings; both items must be at the empty group when they are compared.
namespace ZSyncSettingsHelper {

// How \a self differs from \a other, as a new diff that the caller owns; -1 without \a out.
int diff(ISyncSettingsData *self, ISyncSettingsData *other, ZSyncDiffInfo **out, bool *owned);
// Merges the changes of both sides into \a merged; keys changed differently go to \a conflicts, local entry first,
// and are taken out of \a remote.
int merge(ZSyncDiffInfo *local, ZSyncDiffInfo *remote, ZSyncDiffInfo *merged, ZSyncConflictInfo *conflicts);
// The number of conflicts open in \a space after merging local and remote against base.
int mergeThreeWay(ISyncSettingsData *local, ISyncSettingsData *remote, ISyncSettingsData *base, IZSyncTempSpace *space);
void debugOutput(const ZSyncDiffInfo *diff);

} // namespace ZSyncSettingsHelper
