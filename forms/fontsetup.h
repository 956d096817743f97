// SPDX-License-Identifier: MIT
#pragma once

// The system's font configuration, loaded before the toolkit starts where the platform has one
// to load. It is the configuration the toolkit would load itself, every rule of the system's and
// the user's included, with less work on the way; anything out of the ordinary is left to the
// toolkit as it is.
class FontSetup {
public:
    static void loadConfiguration();
};
