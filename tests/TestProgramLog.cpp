// Every App opens the process's log in the folder that is current when it is
// made, and some tests make theirs inside the source's assets folder, where
// the sample's files are. Opening the log first, in the test program's own
// working folder (as the program does when it starts a run there), keeps
// game.log out of the source tree.
#include "app/Log.h"

#include <gtest/gtest.h>

namespace {

class LogInTheWorkingFolder : public ::testing::Environment {
  public:
    void SetUp() override { Log::process.Open(); }
};

// Registered before main runs; gtest sets it up once all statics are made.
const ::testing::Environment* const logEnvironment =
    ::testing::AddGlobalTestEnvironment(new LogInTheWorkingFolder);

} // namespace
