#include "cli/convert_command.h"

int main(int argc, char** argv) {
  return zenbrio::cli::runConvert(argc, argv);
}
