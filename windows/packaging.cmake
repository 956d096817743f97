# SPDX-License-Identifier: MIT
# Per architecture, a portable zip and an NSIS installer of both programs, with a short README in
# Czech and English, the project's licence and the third-party notices.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(kalkulacky_windows_suffix win64)
    set(kalkulacky_windows_arch "64 bitů / 64-bit")
else()
    set(kalkulacky_windows_suffix win32)
    set(kalkulacky_windows_arch "32 bitů / 32-bit")
endif()

execute_process(COMMAND dpkg-query -W -f=\${Version} qt6-base-dev
                OUTPUT_VARIABLE QT_DEBIAN_VERSION OUTPUT_STRIP_TRAILING_WHITESPACE)
set(VERSION ${PROJECT_VERSION})
set(ARCH ${kalkulacky_windows_arch})
set(QT_VERSION ${Qt6_VERSION})
set(notices ${CMAKE_CURRENT_BINARY_DIR}/notices)
configure_file(${KALKULACKY_WINDOWS_DIR}/README.txt ${notices}/README.txt @ONLY)
configure_file(${KALKULACKY_WINDOWS_DIR}/THIRD-PARTY.txt ${notices}/THIRD-PARTY.txt @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${notices}/LICENSE.txt COPYONLY)
install(FILES ${notices}/README.txt ${notices}/LICENSE.txt ${notices}/THIRD-PARTY.txt DESTINATION .)
install(FILES /usr/share/common-licenses/LGPL-3 DESTINATION licenses RENAME LGPL-3.txt)
install(FILES /usr/share/common-licenses/GPL-3 DESTINATION licenses RENAME GPL-3.txt)
# Debian's copyright file of the font holds the whole SIL Open Font Licence.
install(FILES /usr/share/doc/fonts-liberation2/copyright DESTINATION licenses RENAME OFL-1.1.txt)

set(CPACK_PACKAGE_NAME kalkulacky)
set(CPACK_PACKAGE_VENDOR "Kalkulačky")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME kalkulacky-${PROJECT_VERSION}-${kalkulacky_windows_suffix})
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Kalkulačky")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Kalkulacky")
set(CPACK_RESOURCE_FILE_LICENSE ${notices}/LICENSE.txt)
set(CPACK_PROJECT_CONFIG_FILE ${KALKULACKY_WINDOWS_DIR}/cpack-options.cmake)
# Start-menu entries, each named by its window's caption.
kalkulacky_form_caption(${PROJECT_SOURCE_DIR}/velnar/tform1.ui velnar_caption)
kalkulacky_form_caption(${PROJECT_SOURCE_DIR}/ostrik/tform1.ui ostrik_caption)
set(CPACK_PACKAGE_EXECUTABLES velnar "${velnar_caption}" ostrik "${ostrik_caption}")
set(CPACK_NSIS_PACKAGE_NAME "Kalkulačky")
set(CPACK_NSIS_DISPLAY_NAME "Kalkulačky")
set(CPACK_NSIS_INSTALLED_ICON_NAME velnar.exe)
set(CPACK_NSIS_MUI_ICON ${CMAKE_BINARY_DIR}/velnar/velnar_windows/velnar.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_BINARY_DIR}/velnar/velnar_windows/velnar.ico)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The uninstaller removes its own registry key, but not the vendor's key above it.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "DeleteRegKey SHCTX `Software\\\\Kalkulačky`")
# Texts with diacritics need a Unicode installer; a 64-bit one needs the 64-bit stub, since the
# 32-bit default does not start where Windows (or Wine) runs 64-bit programs only.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_NSIS_DEFINES "Target amd64-unicode")
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
else()
    set(CPACK_NSIS_DEFINES "Unicode true")
endif()
set(CPACK_GENERATOR "ZIP;NSIS")
include(CPack)

# Installing and uninstalling, and the programs themselves, tried under Wine in the suite's
# session (its X server, window manager and Wine prefix).
add_test(NAME installer COMMAND ${KALKULACKY_IN_WINE_SESSION}
         ${KALKULACKY_WINDOWS_DIR}/test-installer.sh ${CMAKE_BINARY_DIR})
add_test(NAME blackbox COMMAND ${KALKULACKY_IN_WINE_SESSION}
         ${KALKULACKY_WINDOWS_DIR}/blackbox.sh ${CMAKE_BINARY_DIR}/bin)
set_tests_properties(installer blackbox PROPERTIES RUN_SERIAL TRUE TIMEOUT 300)
kalkulacky_in_session(installer blackbox)
