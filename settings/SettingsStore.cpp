/*
 * Passes the settings to and from the profile; Load replaces all of values, dropping changes not
 * yet stored.
 */
#include "settings/SettingsStore.h"

namespace cw {

void SettingsStore::Load() { ReadSettings(profile_, values); }

void SettingsStore::Store() const { WriteSettings(profile_, values); }

}  // namespace cw
