#include "ui/widgets/disabled_while.h"

#include <gtest/gtest.h>

#include <memory>

namespace zenbrio {
namespace {

TEST(DisabledWhile, DisablesForItsLifetimeAndEnablesAgainAtItsEnd) {
  QWidget window;
  {
    const DisabledWhile busy(window);
    EXPECT_FALSE(window.isEnabled());
  }
  EXPECT_TRUE(window.isEnabled());
}

TEST(DisabledWhile, AWindowGoneMeanwhileIsLeftAlone) {
  auto window = std::make_unique<QWidget>();
  const DisabledWhile busy(*window);
  window.reset();  // the guard's end must not touch it
  SUCCEED();
}

}  // namespace
}  // namespace zenbrio
