/*
 * Keeps one ClientSeams for the whole run, created on first use from the compiled-in service URL
 * and delivery endpoints. ResetSeams overwrites it with a fresh default set. That set has the real
 * system message box and an empty runMessageWindow.
 */
#include "app/shell/client_seams.h"

#include "korvane/config.h"

namespace korvane::app {

namespace {

ClientSeams Defaults() {
    ClientSeams seams;
    seams.serviceUrl = config::kServiceUrl;
    seams.deliveryEndpoints = verify::CompiledInEndpoints();
    return seams;
}

}  // namespace

ClientSeams& Seams() {
    static ClientSeams seams = Defaults();
    return seams;
}

void ResetSeams() {
    Seams() = Defaults();
}

}  // namespace korvane::app
