#include "main_window.h"

#include <gtest/gtest.h>

#include "box_answerer.h"

namespace zenbrio::test {

void startUp(FormMain& form) {
  BoxAnswerer answerer;
  ASSERT_TRUE(form.Load());
}

}  // namespace zenbrio::test
