/*
 * Checks the lifetime of the client's globals. CreateGlobals allocates the service client, the
 * response object and the mask rectangle; ExitCleanup frees them and empties the session strings.
 * RegisterExitCleanup hooks ExitCleanup into process exit, and only the first call registers it.
 */
#include "app/start/startup.h"
#include "app/message/message_globals.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>

#include "app/shell/globals.h"
#include "app_test_support.h"

namespace korvane::app {
namespace {

TEST(Startup, CreateGlobalsMakesTheServiceObjectsAndAnEmptyRectangle) {
    ExitCleanup();
    CreateGlobals();
    ASSERT_NE(TheServiceClient, nullptr);
    ASSERT_NE(ServiceResponse, nullptr);
    EXPECT_EQ(ServiceResponse->GetText("code"), "");
    EXPECT_EQ(ServiceResponse->ToJson(), "{}");
    ASSERT_NE(MaskRect, nullptr);
    // All four fields are zero, so the rectangle starts empty.
    EXPECT_EQ(MaskRect->left + MaskRect->top + MaskRect->width + MaskRect->height, 0);
    ExitCleanup();
}

TEST(Startup, ExitCleanupReleasesEverythingAndToleratesASecondRun) {
    CreateGlobals();
    AssignText(VerificationCode, "123456");
    AssignText(MessageTitle, "t");
    AssignText(MessageText, "x");
    AssignText(CurrentUser, "u");
    AssignText(CurrentPassword, "p");
    AssignText(CurrentToken, "k");
    ExitCleanup();
    // The checks run twice, the second time after another ExitCleanup on already-freed globals.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(TheServiceClient, nullptr);
        EXPECT_EQ(ServiceResponse, nullptr);
        EXPECT_EQ(MaskRect, nullptr);
        for (const std::string* text : {&VerificationCode, &MessageTitle, &MessageText,
                                        &CurrentUser, &CurrentPassword, &CurrentToken}) {
            EXPECT_TRUE(text->empty());
            // A capacity equal to a default string's shows the memory was released, not just
            // cleared.
            EXPECT_EQ(text->capacity(), std::string().capacity());
        }
        ExitCleanup();
    }
}

// Runs after ExitCleanup at exit, since it was registered before it.
void ReportAtExit() {
    // ExitCleanup must already have run for this to print "released at exit".
    const bool released = TheServiceClient == nullptr && ServiceResponse == nullptr &&
                          MaskRect == nullptr && CurrentUser.empty() && CurrentToken.empty();
    std::fputs(released ? "released at exit\n" : "still set at exit\n", stderr);
    std::fflush(stderr);
    ::_exit(released ? 0 : 3);
}

TEST(StartupDeathTest, ExitCleanupIsRegisteredOnceAndRunsAtExit) {
    // Runs in a child process. atexit handlers run in reverse order of registration, so
    // ReportAtExit, registered first, runs after ExitCleanup. Exit code 4 means the second
    // registration was accepted or the first was refused.
    EXPECT_EXIT(
        {
            std::atexit(ReportAtExit);
            CreateGlobals();
            AssignText(CurrentUser, "u");
            AssignText(CurrentToken, "k");
            const bool first = RegisterExitCleanup();
            const bool second = RegisterExitCleanup();
            if (!first || second) {
                ::_exit(4);
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "released at exit");
}

}  // namespace
}  // namespace korvane::app
