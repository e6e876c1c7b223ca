#include "main_window.h"

#include "box_answerer.h"

namespace zenbrio::test {

std::unique_ptr<FormMain> startMainWindow() {
  BoxAnswerer answerer;
  auto form = std::make_unique<FormMain>();
  if (!form->Load()) return nullptr;
  return form;
}

}  // namespace zenbrio::test
