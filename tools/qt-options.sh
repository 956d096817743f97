#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The one trimmed Qt: the configure options of the static Qt that every platform of the project
# builds from Debian's qt6-base source, each platform's exceptions beside them, and the patches
# for the installed Qt version. Meant to be sourced after tools/qt-env.sh, with the platform:
#   . tools/qt-options.sh windows|web       sets qt_options and qt_patches
qt_platform=$1

# Only Core, Gui, Widgets and Test, with Qt's bundled third-party code. The programs are linked
# statically, so whatever Qt builds ends up in each program: Qt is optimized for size (otherwise
# Core and Gui are -O3), and the widget classes, dialogs, image formats and Gui features no form
# uses are left out. Kept on purpose: accessibility, translations, menus, message boxes, settings
# (qt.conf), clipboard, validators, png, tool tips, drag and drop, regular expressions (the tests
# use them). Left on because Qt's own build needs them (the Windows style and the widgets'
# compatibility code use them unguarded): toolbar, mainwindow, item views, tab bar, spin box,
# stacked widget, group box, button group, text edit, input dialog. Qt compiles each function
# into its own section and the programs' link drops the unused ones (gc_binaries, on for static
# builds). The +dfsg repack drops Qt's copy of wintab.h, so tablet events stay off.
qt_options=(
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_optimize_size=ON
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
    -DFEATURE_icu=OFF -DFEATURE_openssl=OFF -DFEATURE_tabletevent=OFF -DFEATURE_sql_sqlite=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_doubleconversion=OFF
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
case "$qt_platform" in
windows)
    # No OpenGL, and with it no run-time choice of an OpenGL library (dynamicgl). FreeType is
    # built: without it Qt builds no offscreen platform, which the tests run on. The windows
    # platform draws text with Windows' own font engines, the embedded face too, and a patch
    # takes its FreeType font database out, so that the programs do not carry FreeType.
    # Direct2D stays on, because 6.4 does not link a Windows program without it and 6.8 does
    # not compile its Windows font database without it; its own platform plug-in (Direct2D 1.1),
    # which no program loads, is not built (a second copy of the windows platform's code).
    qt_options+=(-DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_dynamicgl=OFF
        -DFEATURE_freetype=ON -DFEATURE_direct2d1_1=OFF) ;;
web)
    # WebGL (OpenGL ES) is kept: the wasm platform draws through it; its text through FreeType.
    # Threads stay off, so the pages need no cross-origin isolation headers. Asyncify is not
    # built in: the toolkit looks for it when the page runs, so each program is linked with it
    # or without it (web/web.cmake). Two features stay: the Fusion style, which the wasm
    # platform asks for (the pages are drawn as the Linux windows are), and the file system
    # model, whose header the OpenGL widgets' precompiled header (built with OpenGL, as here)
    # includes.
    qt_options=(-DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten -DFEATURE_thread=OFF
        "${qt_options[@]}" -DFEATURE_freetype=ON)
    for feature in style_fusion filesystemmodel; do
        qt_options=("${qt_options[@]/#-DFEATURE_$feature=OFF/-DFEATURE_$feature=ON}")
    done ;;
*)
    echo "qt-options: unknown platform '$qt_platform' (windows or web)" >&2
    return 2 ;;
esac

# ---- What differs by Qt version ---------------------------------------------------------------
# Debian 12's Qt 6.4.2 and Debian 13's 6.8.2 build with the options above, with the patches in
# tools/qt-patches/<version>/ and, for one platform alone, in its folder <version>/<platform>/
# (each says why it is there; the build stops if one does not apply). With the Windows 11 style
# patched out of 6.8's style plug-in, no feature above is needed by either version's own code. A
# version not tried yet is built as 6.8 is, and said so.
case "$qt_version" in
6.4.*) qt_series=6.4 ;;
6.8.*) qt_series=6.8 ;;
*)
    echo "qt-options: Qt $qt_version has not been tried; building it as 6.8 is built" >&2
    qt_series=6.8 ;;
esac
qt_patches=()
for qt_patch in "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/qt-patches/$qt_series"/{,"$qt_platform"/}*.patch; do
    if [ -f "$qt_patch" ]; then qt_patches+=("$qt_patch"); fi
done

# The web Qt 6.8 leaves out as well what the shared list above keeps only for the Windows style's
# and 6.4's sake, and which no page shows: the item views, the combo box, the tab bar, the spin
# box, the text edit, the main window and their kin. The widgets' accessible interfaces name each
# of them, so every program would carry them all. SHA-3 is compiled compact rather than unrolled
# once per rate (the same hashes). Together 0.84 MB of each program's code, 0.3 MB compressed.
if [ "$qt_platform" = web ] && [ "$qt_series" = 6.8 ]; then
    qt_options+=(-DFEATURE_itemviews=OFF -DFEATURE_listview=OFF -DFEATURE_treeview=OFF
        -DFEATURE_tableview=OFF -DFEATURE_combobox=OFF -DFEATURE_standarditemmodel=OFF
        -DFEATURE_inputdialog=OFF -DFEATURE_tabbar=OFF -DFEATURE_tabwidget=OFF
        -DFEATURE_stackedwidget=OFF -DFEATURE_textedit=OFF -DFEATURE_mainwindow=OFF
        -DFEATURE_toolbar=OFF -DFEATURE_menubar=OFF -DFEATURE_spinbox=OFF
        -DFEATURE_groupbox=OFF -DFEATURE_buttongroup=OFF -DFEATURE_sha3_fast=OFF)
fi
