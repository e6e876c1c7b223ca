#include "platform/conversion_threads.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace zenbrio {
namespace {

// Anything but a whole number from 1 up leaves the threads to the machine.
TEST(ConversionThreadSetting, IsAWholeNumberFromOneElseAsManyAsTheMachineAllows) {
  unsetenv("ZENBRIO_THREADS");
  EXPECT_EQ(conversionThreadSetting(), 0);
  const struct {
    const char* value;
    int threads;
  } cases[] = {{"1", 1}, {"8", 8},  {"64", 64}, {"0", 0},   {"-2", 0},
               {"", 0},  {"4x", 0}, {" 4", 0},  {"many", 0}};
  for (const auto& c : cases) {
    setenv("ZENBRIO_THREADS", c.value, 1);
    EXPECT_EQ(conversionThreadSetting(), c.threads) << '"' << c.value << '"';
  }
}

}  // namespace
}  // namespace zenbrio
