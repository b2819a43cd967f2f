// The shared empty String is made once by the process and never released;
// made before the first test measures the counted allocator, it never counts
// as a block a test left behind.
#include <gtest/gtest.h>

#include <corvane/String.h>

namespace {

class ProcessWideObjects : public ::testing::Environment {
public:
    void SetUp() override { corvane::base::String::emptyString(); }
};

::testing::Environment* const PROCESS_WIDE_OBJECTS =
    ::testing::AddGlobalTestEnvironment(new ProcessWideObjects);

} // namespace
