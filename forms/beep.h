// SPDX-License-Identifier: MIT
#pragma once

// The warning beep of the window layer. Everything the layer refuses beeps through here, and each
// beep is counted, because the offscreen platform that the tests run on makes no sound.
void beep();
int beepCount();
