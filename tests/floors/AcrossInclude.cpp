// A file of the player floor that includes settings, the other half of its
// floor. It is built only by its test, which passes when the compiler cannot
// find the settings header. The floor's own headers come first: were the
// include folder broken, the build would stop on one of them.
#include "platform/Codec.h"
#include "player/PlayerLogic.h"

#include "settings/EditorSettings.h"
