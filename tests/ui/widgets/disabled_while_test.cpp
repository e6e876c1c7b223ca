#include "ui/widgets/disabled_while.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>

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

// A guard that kept only the address would enable whatever window came to live there since.
TEST(DisabledWhile, AWindowGoneMeanwhileIsLeftAlone) {
  alignas(QWidget) unsigned char place[sizeof(QWidget)];
  auto* gone = new (place) QWidget;
  auto busy = std::make_unique<DisabledWhile>(*gone);
  gone->~QWidget();
  auto* successor = new (place) QWidget;
  successor->setEnabled(false);
  busy.reset();
  EXPECT_FALSE(successor->isEnabled());
  successor->~QWidget();
}

}  // namespace
}  // namespace zenbrio
