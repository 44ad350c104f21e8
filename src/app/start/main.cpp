/*
 * Program entry point; start-up, the event loop and the exit code all come from Startup.
 */
#include "app/start/startup.h"

int main(int argc, char** argv) {
    return korvane::app::Startup(argc, argv);
}
