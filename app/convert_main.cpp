#include <malloc.h>

#include "cli/convert_command.h"

int main(int argc, char** argv) {
  // A conversion takes large buffers and gives them back step after step. Kept in the heap
  // rather than handed back to the system each time, their memory is not found and cleared
  // anew for the next step, nor every thread of the run told that it is gone.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
  return zenbrio::cli::runConvert(argc, argv);
}
