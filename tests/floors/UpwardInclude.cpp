// A file of the sami floor that includes the app floor above it. It is built
// only by its test, which passes when the compiler cannot find the app header.
// The floor's own headers come first: were the include folder broken, the
// build would stop on one of them and the test would not see the app name.
#include "sami/SyncNumbers.h"
#include "settings/EditorSettings.h"

#include "app/Document.h"
