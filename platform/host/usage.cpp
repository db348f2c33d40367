// SPDX-License-Identifier: MIT
// The --help and --version texts, written for a player at a terminal.
#include "host/usage.h"

#include "host/options.h"
#include "host/version.h"

namespace ce::host {

// Builds the whole help text as one string and leaves the printing to the caller. Only the product
// name, the scale range and the device folder are filled in. Forms such as
// ${XDG_DATA_HOME:-~/.local/share} stay as written, because they tell the player the rule, while
// `deviceRoot` shows its result. The path goes in just as it was passed: a relative one stays
// relative, and an empty one leaves only the indent on its line.
std::string UsageText(const std::filesystem::path& deviceRoot) {
    // The upper bound comes from kLargestScale, so the help follows that constant; with 8 it would
    // read "1 to 8". The "at most 4" for the default size further down is plain text and has to be
    // changed by hand.
    std::string scaleRange = "1 to " + std::to_string(kLargestScale);
    // Neighbouring literals are joined before any + is applied, so a literal without \n at its end
    // runs on into the next one on the same output line. The std::string around the product name
    // makes the first + a string operation, and the later ones build on its result from left to
    // right. Descriptions start after 18 characters, so a continuation line needs 18 spaces to
    // stay in its column. The exit statuses are written out here too and must be kept in step with
    // the code that returns them; SecondStart::Finish, for one, returns 0.
    return "Usage: pellisan [OPTION]...\n"
           "Play " +
           std::string(kProductName) +
           ", a one-player tile-matching game for a 240x320 pen screen, in a desktop\n"
           "window: tap two tiles with the same face in one row, in one column, or diagonally\n"
           "next to each other, and they go.\n"
           "\n"
           "Options:\n"
           "  --device DIR    the folder that is the device's file system (default:\n"
           "                  $CE_DEVICE_ROOT, else "
           "${XDG_DATA_HOME:-~/.local/share}/pellisan-zidide/device)\n"
           "  --scale N       enlarge the window N times, a whole number from " +
           scaleRange +
           "\n"
           "                  (default: the size of the last run, else the largest that fits\n"
           "                  the desktop, at most 4); the window can then take any size\n"
           "  --headless      no window and no sound; device time passes only by a script's "
           "wait\n"
           "  --script FILE   drive the device from the commands in FILE; implies --headless,\n"
           "                  unless --window\n"
           "  --window        with --script: play the script in the window at its pace, its\n"
           "                  waits in real time, with sound; your clicks and keys are left\n"
           "                  out until it has ended (closing the window or Ctrl+Q ends the\n"
           "                  run), then the game is yours from its last screen\n"
           "  --trace FILE    write the observable events to FILE, - for standard output\n"
           "  --random FILE   replay the unsigned 32-bit decimal numbers in FILE as the "
           "random source\n"
           "  --record FILE   write the input and the random values of this run to FILE as a\n"
           "                  script that --script FILE replays\n"
           "  --winnable      deal only boards that the solver has cleared\n"
           "  --help          show this help and exit\n"
           "  --version       show the name and version and exit\n"
           "\n"
           "Keys:\n"
           "  mouse           the pen: a click is a tap\n"
           "  arrows          show a cursor frame on the board and move it to the next tile\n"
           "  Enter, Space    tap the framed tile\n"
           "  Ctrl+N          New Game\n"
           "  Ctrl+Z          Undo (nothing while it is greyed)\n"
           "  Ctrl+H          Hint\n"
           "  F10, Alt        open the Game menu\n"
           "  Tab, Shift+Tab  move the focus in a dialog; Space switches a check box\n"
           "  Escape          close a menu, answer a message box with Cancel or No, or press\n"
           "                  a full-screen dialog's ok\n"
           "  Ctrl+Q          quit at once, from anywhere\n"
           "  F11, Alt+Enter  full screen, or back to the window\n"
           "  F12             save a screenshot into the pictures folder (xdg-user-dir "
           "PICTURES,\n"
           "                  else ~/Pictures, else the current folder)\n"
           "\n"
           "Files:\n"
           "  Everything the game keeps is in the device folder, now\n"
           "    " +
           deviceRoot.string() +
           "\n"
           "  where Windows/pellisan.cfg holds the settings, the best times and the games won\n"
           "  and lost, beside the device's own sounds. Remove the folder to forget it all.\n"
           "  The window's size and full screen are kept for the next run in\n"
           "    ${XDG_CONFIG_HOME:-~/.config}/pellisan-zidide/window\n"
           "\n"
           "Exit status: 0 normal end, 1 start-up failure (bad option, unreadable file, no\n"
           "display), 2 bad script line, 3 a script's press found nothing.\n"
           "See pellisan(6) for the script commands and the whole game.\n";
}

std::string VersionText() {
    return "pellisan (" + std::string(kProductName) + ") " + std::string(kProductVersion) +
           "\n"
           "Copyright (c) 2026 Pellisan Zidide developers; published under the MIT (Expat) "
           "licence.\n";
}

}  // namespace ce::host
