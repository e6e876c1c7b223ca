/*
 * Forwards video opening to a shared module found at run time: the first call loads it and looks
 * up its entry point, and later calls reuse the table of functions it returned.
 */
#include "cli/video/video_frames.h"

#include <dlfcn.h>

#include <mutex>

#include "cli/command_module.h"
#include "cli/messages.h"
#include "cli/video/video_module.h"

namespace zenbrio::cli {

namespace {

constexpr const char* ModuleName = "zenbrio-convert-video.so";

const VideoServices* load() {
  std::string path;
  void* module = openCommandModule(ModuleName, path);
  if (!module) return tell(path, dlerror()), nullptr;
  using Entry = const VideoServices* (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(module, "zenbrioConvertVideo"));
  if (!entry) return tell(path, dlerror()), nullptr;
  return entry();
}

// Loaded on first use; nothing, after telling why, when it cannot be.
const VideoServices* videoServices() {
  static std::once_flag once;
  static const VideoServices* services = nullptr;
  // A failed load is remembered as null too, so the reason is told once and later videos are
  // refused without another try.
  std::call_once(once, [] { services = load(); });
  return services;
}

}  // namespace

OpenedFrames openVideo(const std::string& path) {
  const VideoServices* services = videoServices();
  if (!services) return {nullptr, PictureRefusal::Unreadable};
  return services->openVideo(path);
}

}  // namespace zenbrio::cli
