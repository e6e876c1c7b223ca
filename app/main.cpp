/*
 * Passes the command line to runZenbrio, whose result becomes the exit status.
 */
#include "ui/zenbrio_app.h"

int main(int argc, char** argv) {
  return zenbrio::runZenbrio(argc, argv);
}
