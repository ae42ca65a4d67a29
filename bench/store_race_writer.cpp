// The tray program's side of a settings race, for fault_campaign.py: loads the settings as the window
// does when the program starts, waits MILLISECONDS (the program runs; meanwhile the command line changes
// a setting), then stores them as a tray click does. Exit status 0 when the store succeeded.
//   store_race_writer MILLISECONDS
#include "settings/SettingsModel.h"

#include <chrono>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
    const int wait = argc > 1 ? std::atoi(argv[1]) : 0;
    tp::SettingsModel model;
    model.ReadWindowsRegistry();
    std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    return model.UpdateWindowsRegistry() ? 0 : 1;
}
