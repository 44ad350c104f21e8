/*
 * Defines the shared service objects, the session and registration text globals, and two helpers
 * that replace or empty a text global.
 */
#include "app/shell/globals.h"

#include <utility>

namespace korvane::app {

std::unique_ptr<service::ServiceClient> TheServiceClient;
std::unique_ptr<script::JsonDoc> ServiceResponse;

std::string CurrentUser;
std::string CurrentPassword;
std::string CurrentToken;

std::string VerificationCode;
std::int32_t CountdownTicks = 0;

void AssignText(std::string& global, std::string value) {
    ReleaseText(global);
    global = std::move(value);
}

void ReleaseText(std::string& global) {
    // Swapping with an empty temporary hands the old buffer to the temporary, which frees it as it
    // dies; clear() alone may keep the capacity.
    std::string().swap(global);
}

}  // namespace korvane::app
