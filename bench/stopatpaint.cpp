// SPDX-License-Identifier: MIT
// Preloaded into a program under valgrind, it ends the process at the first image the program
// puts on a window, so that the instructions counted are those from exec to the first painted
// frame. The X calls are taken over by name: they are the three ways the toolkit's xcb backing
// store flushes a frame.
#include <unistd.h>

namespace {
[[noreturn]] void painted()
{
    _exit(0);
}
} // namespace

extern "C" {
__attribute__((visibility("default"))) void xcb_shm_put_image()
{
    painted();
}
__attribute__((visibility("default"))) void xcb_image_put()
{
    painted();
}
__attribute__((visibility("default"))) void xcb_copy_area()
{
    painted();
}
}
