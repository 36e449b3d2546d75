/*
 * Registers the embedded assets resource on the first call; later calls do nothing.
 */
#include "ui/assets_init.h"

#include <QtGlobal>

static void initAssetsResource() { Q_INIT_RESOURCE(assets); }

void initAssets()
{
    static bool done = false;
    if (!done) {
        initAssetsResource();
        done = true;
    }
}
