// SPDX-License-Identifier: MIT
#include "fontsetup.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

void FontSetup::loadConfiguration()
{
    // The toolkit starts fontconfig with FcInit(), which loads the configuration (fonts.conf with
    // the files of conf.d, the user's fonts.conf among them) and then parses every template in
    // fontconfig's conf.avail as well, only to keep their descriptions for listing tools; none of
    // their rules applies. That is a seventh of the program's start-up. The same configuration,
    // loaded here without the templates and made current, leaves FcInit() nothing to do.
    // What FcInit() would mend (a configuration that does not parse, or names no cache folder)
    // and fontconfig's own traces (FC_DEBUG) are left to FcInit(), as is.
    if (std::getenv("FC_DEBUG"))
        return;
    FcConfig *config = FcConfigCreate();
    if (!config)
        return;
    bool usable = FcConfigParseAndLoad(config, nullptr, FcTrue);
    if (usable) {
        FcStrList *cacheFolders = FcConfigGetCacheDirs(config);
        usable = cacheFolders && FcStrListNext(cacheFolders);
        if (cacheFolders)
            FcStrListDone(cacheFolders);
    }
    if (usable && FcConfigBuildFonts(config))
        FcConfigSetCurrent(config);
    // The current configuration holds a reference of its own.
    FcConfigDestroy(config);
}
