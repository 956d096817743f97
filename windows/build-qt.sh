#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds a static Qt for Windows from Debian's own qt6-base source package, at exactly the version
# of the installed qt6-base-dev (whose moc, rcc and uic it then uses), and installs it into a cache
# keyed by that version, the architecture and everything below that changes the result.
#   windows/build-qt.sh ARCH    (x86_64 | i686)   prints the install prefix on its last line
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
arch=$1
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)

# Only Core, Gui, Widgets and Test, with Qt's bundled third-party code. The +dfsg repack drops
# Qt's copy of wintab.h, so tablet events stay off; without OpenGL, its run-time choice of an
# OpenGL library (dynamicgl) goes too; Direct2D stays on, because 6.4 does not link
# a Windows program without it and 6.8 does not compile its Windows font database without it.
# The programs are linked statically, so whatever Qt builds ends up in each .exe: Qt is
# optimized for size (otherwise Core and Gui are -O3), and the widget classes, dialogs, image
# formats and Gui features no form uses are left out. Kept on purpose: accessibility,
# translations, the windowsvista style, menus, message boxes, settings (qt.conf), clipboard,
# validators, png, tool tips, drag and drop, regular expressions (the tests use them). Left on
# because Qt's own build needs them (the windowsvista style and the widgets' compatibility code
# use them unguarded): toolbar, mainwindow, item views, tab bar, spin box, stacked widget,
# group box, button group, text edit, input dialog. Qt compiles each function into its own
# section and the programs' link drops the unused ones (gc_binaries, on for static builds).
options=(
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_optimize_size=ON
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_dynamicgl=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_icu=OFF
    -DFEATURE_openssl=OFF
    -DFEATURE_tabletevent=OFF -DFEATURE_sql_sqlite=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_freetype=ON
    # widgets and dialogs
    -DFEATURE_columnview=OFF -DFEATURE_completer=OFF -DFEATURE_fontcombobox=OFF
    -DFEATURE_undoview=OFF -DFEATURE_datawidgetmapper=OFF -DFEATURE_graphicsview=OFF
    -DFEATURE_graphicseffect=OFF -DFEATURE_mdiarea=OFF -DFEATURE_dockwidget=OFF
    -DFEATURE_statusbar=OFF -DFEATURE_splashscreen=OFF -DFEATURE_wizard=OFF
    -DFEATURE_colordialog=OFF -DFEATURE_filedialog=OFF -DFEATURE_fontdialog=OFF
    -DFEATURE_progressdialog=OFF -DFEATURE_errormessage=OFF -DFEATURE_calendarwidget=OFF
    -DFEATURE_datetimeedit=OFF -DFEATURE_textbrowser=OFF -DFEATURE_syntaxhighlighter=OFF
    -DFEATURE_lcdnumber=OFF -DFEATURE_dial=OFF -DFEATURE_toolbox=OFF -DFEATURE_splitter=OFF
    -DFEATURE_keysequenceedit=OFF -DFEATURE_commandlinkbutton=OFF -DFEATURE_scroller=OFF
    -DFEATURE_sizegrip=OFF -DFEATURE_rubberband=OFF -DFEATURE_progressbar=OFF
    -DFEATURE_whatsthis=OFF -DFEATURE_effects=OFF -DFEATURE_formlayout=OFF
    -DFEATURE_gestures=OFF -DFEATURE_filesystemmodel=OFF
    -DFEATURE_undocommand=OFF -DFEATURE_undostack=OFF -DFEATURE_undogroup=OFF
    -DFEATURE_style_fusion=OFF -DFEATURE_style_stylesheet=OFF
    # Gui and Core
    -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_movie=OFF -DFEATURE_imageformat_bmp=OFF -DFEATURE_imageformat_ppm=OFF
    -DFEATURE_imageformat_xbm=OFF -DFEATURE_ico=OFF -DFEATURE_sessionmanager=OFF
    -DFEATURE_systemtrayicon=OFF -DFEATURE_pdf=OFF -DFEATURE_picture=OFF -DFEATURE_cssparser=OFF
    -DFEATURE_mimetype=OFF -DFEATURE_timezone=OFF -DFEATURE_jalalicalendar=OFF
    -DFEATURE_islamiccivilcalendar=OFF
)
# ---- What differs by Qt version ---------------------------------------------------------------
# Debian 12's Qt 6.4.2 and Debian 13's 6.8.2 build with the options above, with Debian's
# mingw-w64 of each release (GCC 12 and 14) and no patch, except for the features a version's
# own code needs, which stay on there. A version not tried yet is built as 6.8 is, and said so.
needed_features=()
case "$version" in
6.4.*) ;;
6.8.*)
    # The Windows 11 style draws its shadows with a graphics effect (which needs the graphics
    # view), styles command link buttons, whose headers it includes unguarded, and reads the
    # application's style sheet (which needs the CSS parser).
    needed_features=(graphicsview graphicseffect commandlinkbutton style_stylesheet cssparser) ;;
*)
    echo "windows: Qt $version has not been tried; building it as 6.8 is built" >&2
    needed_features=(graphicsview graphicseffect commandlinkbutton style_stylesheet cssparser) ;;
esac
for feature in "${needed_features[@]}"; do
    for i in "${!options[@]}"; do
        [ "${options[$i]}" = "-DFEATURE_$feature=OFF" ] && unset 'options[i]'
    done
done
options=("${options[@]}")
# ------------------------------------------------------------------------------------------------
# The key: the version, the architecture, the options and the toolchain's settings (its comments
# change nothing built).
key=$( (printf '%s\n' "$version" "$arch" "${options[@]}"
    grep -hv '^[[:space:]]*#' "$here/toolchain-$arch.cmake" "$here/mingw.cmake") \
    | sha256sum | cut -c1-12)
"$here/../tools/qt-build.sh" windows "qt-$version-$arch-$key" "$version" \
    "$here/toolchain-$arch.cmake" "$here/mingw.cmake" -- "${options[@]}"
