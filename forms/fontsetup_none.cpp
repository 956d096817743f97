// SPDX-License-Identifier: MIT
#include "fontsetup.h"

// Windows and a web page have no fontconfig: the toolkit's font database reads the system's fonts
// or those the program carries.
void FontSetup::loadConfiguration()
{
}
