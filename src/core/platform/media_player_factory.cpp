/*
 * Holds one process-wide factory pointer without owning it; whoever installs it keeps it alive.
 */
#include "platform/media_player_factory.h"

namespace solmek {

namespace {
MediaPlayerFactory *g_factory = nullptr;
}

MediaPlayerFactory *MediaPlayerFactory::instance() { return g_factory; }

void MediaPlayerFactory::setInstance(MediaPlayerFactory *factory) { g_factory = factory; }

} // namespace solmek
