#pragma once

namespace zenbrio {

// The threads a conversion may run on, as the environment variable ZENBRIO_THREADS sets them:
// a whole number from 1 up, else 0 (as many as the machine allows). The text is the same on
// any number; the setting is there to compare and to keep a shared machine free.
int conversionThreadSetting();

}  // namespace zenbrio
