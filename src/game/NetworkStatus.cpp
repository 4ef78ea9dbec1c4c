#include "game/NetworkStatus.h"

// There is no network client yet, so this reports no connection; it becomes
// the client's connected flag once that client exists.
bool networkConnected() { return false; }
