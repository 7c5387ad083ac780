/*
 * Gives callers the version string fixed when this source was compiled.
 */
#include <varquen/version.h>

namespace varquen {

const char* LibraryVersion() { return VARQUEN_VERSION_STRING; }

}  // namespace varquen
