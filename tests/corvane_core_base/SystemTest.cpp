/*
 * Checks the answers about the working directory, the volume and the host, the first and last
 * against what the operating system reports. The fixture supplies a temporary folder to enter, and
 * the tests free the texts they get with free_CharString. A final sweep repeats the calls while
 * memory requests fail.
 */
#include "AllocationSweep.h"
#include "BalancedTest.h"
#include "TemporaryFolder.h"

#include <string>
#include <unistd.h>

#include <corvane.core/CharString.h>
#include <corvane.core/System.h>

using namespace corvane::core::base;

namespace {

class SystemTest : public BalancedTest {
protected:
    TemporaryFolder scratch{"corebase"};
};

TEST_F(SystemTest, CurrentDirectoryFollowsChdirBeyondTheFirstBuffer) {
    std::string deep;
    for (int level = 0; level < 8; level++) {
        // Eight levels of 40 letters and seven slashes make 327 characters below the temporary
        // folder.
        deep += (level ? "/" : "") + std::string(40, static_cast<char>('a' + level));
    }
    scratch.makeDirectory(deep);
    struct Case {
        // The empty entry stands for the temporary folder itself, a short path before the long
        // one.
        std::string relative;
    } cases[] = {{""}, {deep}};
    for (const Case& c : cases) {
        scratch.enter(c.relative);
        char* directory = System_CurrentDirectory();
        std::string expected = c.relative.empty() ? scratch.path() : scratch.at(c.relative);
        EXPECT_STREQ(expected.c_str(), directory) << "length " << expected.size();
        free_CharString(directory);
    }
}

TEST_F(SystemTest, RemovedWorkingDirectoryAnswersNull) {
    scratch.makeDirectory("doomed");
    scratch.enter("doomed");
    ASSERT_EQ(0, ::rmdir(scratch.at("doomed").c_str()));
    EXPECT_EQ(nullptr, System_CurrentDirectory());
}

TEST_F(SystemTest, VolumeIsEmpty) {
    char* volume = System_CurrentVolume();
    EXPECT_STREQ("", volume);
    free_CharString(volume);
}

TEST_F(SystemTest, HostnameIsTheSystemOne) {
    // gethostname need not end a truncated name with a zero byte; the cleared array and the size
    // less one leave one in place.
    char expected[1024] = {0};
    ASSERT_EQ(0, ::gethostname(expected, sizeof expected - 1));
    char* hostname = System_Hostname();
    EXPECT_STREQ(expected, hostname);
    free_CharString(hostname);
}

TEST_F(SystemTest, ShortMemoryAnswersNullAndKeepsNothing) {
    const std::string deep = std::string(100, 'a') + "/" + std::string(100, 'b');
    scratch.makeDirectory(deep);
    scratch.enter(deep);
    char expectedHost[1024] = {0};
    ASSERT_EQ(0, ::gethostname(expectedHost, sizeof expectedHost - 1));
    const std::string directory = scratch.at(deep);
    const std::string host = expectedHost;
    sweepAllocatingCalls({
        {"CurrentDirectory beyond the first buffer",
         [&] { return textOutcome(System_CurrentDirectory(), directory); }},
        {"Hostname", [&] { return textOutcome(System_Hostname(), host); }},
        {"CurrentVolume", [] { return textOutcome(System_CurrentVolume(), ""); }},
    });
}

} // namespace
