// SPDX-License-Identifier: MIT
// fontconfig rules for the tests that give a program a user's or an administrator's font
// configuration: a whole configuration file around some rules, and the rules they use.
#pragma once

#include <QByteArray>

namespace FontconfigRules {

// A configuration file holding the rules given.
inline QByteArray file(const QByteArray &rules)
{
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
           "<fontconfig>"
        + rules + "</fontconfig>\n";
}

inline const QByteArray antialiasOff = "<match target=\"font\"><edit name=\"antialias\" "
                                       "mode=\"assign\"><bool>false</bool></edit></match>";
inline const QByteArray hintFull = "<match target=\"font\"><edit name=\"hintstyle\" "
                                   "mode=\"assign\"><const>hintfull</const></edit></match>";
inline const QByteArray subpixelRgb = "<match target=\"font\"><edit name=\"rgba\" "
                                      "mode=\"assign\"><const>rgb</const></edit></match>";

} // namespace FontconfigRules
