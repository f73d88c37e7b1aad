#pragma once
// The user's settings and the profile they are kept in. Read again at every
// New and Open; stored whenever a dialog changes them and at the end.
#include "settings/EditorSettings.h"

namespace cw {

class IProfile;

class SettingsStore {
public:
    explicit SettingsStore(IProfile& profile) : profile_(profile) {}

    EditorSettings values;

    void Load();
    void Store() const;
    IProfile& Profile() const { return profile_; }

private:
    IProfile& profile_;
};

}  // namespace cw
