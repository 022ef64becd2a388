#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/log.h"
#include "platform/sdl/gl_driver_preload.h"
#include "platform/sdl/gl_graphics.h"
#include "platform/sdl/gl_renderer_policy.h"
#include "platform/sdl/openal_audio.h"
#include "platform/sdl/sdl_system.h"
#include "platform/sdl/sdl_window_icon.h"
#include "platform/sdl/sound_library_quiet.h"
#include "platform/silent_audio.h"
#include "platform/window_fit.h"

namespace {

enum class WindowResult { Made, NoWindow, NoContext };

struct Window {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

// One try at a window with a 3.3 core context; accelerated -1 takes any
// renderer, software ones included.
WindowResult TryWindow(int accelerated, const DisplaySettings& display, Window& out) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, accelerated);
  // As deep as the off-screen back buffer, a frame may be drawn in the window
  // itself; asking for stencil too gets 24 bits of depth rather than 32.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // High-DPI: the scene is drawn at the drawable's own pixels.
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                      (display.fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
  SDL_Window* window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_UNDEFINED,
                                        SDL_WINDOWPOS_UNDEFINED, display.windowWidth,
                                        display.windowHeight, flags);
  if (window == nullptr) return WindowResult::NoWindow;
  SDL_GLContext context = SDL_GL_CreateContext(window);
  const bool usable = context != nullptr && epoxy_is_desktop_gl() && epoxy_gl_version() >= 33;
  if (!usable) {
    if (context != nullptr) SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    return WindowResult::NoContext;
  }
  out.window = window;
  out.context = context;
  return WindowResult::Made;
}

bool HasEnv(const char* name) {
  const char* value = getenv(name);
  return value != nullptr && value[0] != '\0';
}

bool AbsolutePath(const char* name) {
  const char* value = getenv(name);
  return value != nullptr && value[0] == '/';
}

// Whether the environment names a display server; without one only a
// console driver could still show a window.
bool DisplayNamed() {
  return HasEnv("DISPLAY") || HasEnv("WAYLAND_DISPLAY") || HasEnv("WAYLAND_SOCKET");
}

// Wayland's own library prints a line of its own when it has no runtime
// folder to look for the server in, where it could not connect anyway;
// then SDL is asked to try every other driver. A player's own choice wins.
void SkipUnreachableWayland() {
  if (HasEnv("SDL_VIDEODRIVER") || HasEnv("WAYLAND_SOCKET") || AbsolutePath("WAYLAND_DISPLAY") ||
      AbsolutePath("XDG_RUNTIME_DIR")) {
    return;
  }
  std::string others;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (name == nullptr || std::strcmp(name, "wayland") == 0) continue;
    if (!others.empty()) others += ',';
    others += name;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, others.c_str());
}

// The window as asked for, but no larger than the screen it opens on.
DisplaySettings FittedToScreen(const DisplaySettings& display, int screen) {
  DisplaySettings fitted = display;
  SDL_Rect usable{};
  if (screen < 0) screen = 0;
  if (display.fullscreen || SDL_GetDisplayUsableBounds(screen, &usable) != 0) return fitted;
  const WindowSize size = FitWindowToScreen({display.windowWidth, display.windowHeight},
                                            {usable.w, usable.h});
  if (size.width == display.windowWidth && size.height == display.windowHeight) return fitted;
  LogLine("a " + std::to_string(display.windowWidth) + "x" + std::to_string(display.windowHeight) +
          " window does not fit the screen's " + std::to_string(usable.w) + "x" +
          std::to_string(usable.h) + "; making it " + std::to_string(size.width) + "x" +
          std::to_string(size.height));
  fitted.windowWidth = size.width;
  fitted.windowHeight = size.height;
  return fitted;
}

}  // namespace

struct SdlPlatform::Impl {
  bool sdlStarted = false;
  Window window;
  std::unique_ptr<GlGraphics> graphics;
  std::unique_ptr<AudioDevice> audio;
  SdlSystem system;
  DisplayPacing pacing;
  RendererPolicy policy;
  DisplaySettings display;  // as last taken up
};

namespace {
// The refresh period of the screen the window is on; 60 Hz where SDL cannot tell.
std::chrono::microseconds RefreshPeriodOf(SDL_Window* window) {
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(window, &mode) != 0 || mode.refresh_rate <= 0) {
    return std::chrono::microseconds{16667};
  }
  return std::chrono::microseconds{1000000 / mode.refresh_rate};
}

// The policy for the renderer on this window with vsync asked for or not.
RendererPolicy PolicyFor(SDL_Window* window, bool vsync) {
  return RendererPolicyFor(reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                           SDL_GetCurrentVideoDriver(), vsync, RefreshPeriodOf(window));
}

// How frames are paced under the policy; swapWaits: the swap waits for the refresh.
DisplayPacing PacingOf(const RendererPolicy& policy, bool swapWaits) {
  DisplayPacing pacing;
  pacing.presentWaitsForRefresh = swapWaits && !policy.software;
  pacing.frameUs = static_cast<std::uint64_t>(policy.frameTime.count());
  return pacing;
}

// Where the driver allows; without, the loop keeps the pace itself.
bool SetSwapWaits(bool vsync) { return SDL_GL_SetSwapInterval(vsync ? 1 : 0) == 0 && vsync; }

int SamplesOf(const DisplaySettings& display, const RendererPolicy& policy) {
  return display.antiAliasing == kAutoQuality ? policy.autoSamples : display.antiAliasing;
}

int AnisotropyOf(const DisplaySettings& display, const RendererPolicy& policy) {
  return display.anisotropy == kAutoQuality ? policy.autoAnisotropy : display.anisotropy;
}

void SetFullscreen(SDL_Window* window, bool on) {
  if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    LogLine(std::string("cannot ") + (on ? "enter" : "leave") + " fullscreen: " + SDL_GetError());
  }
}
}  // namespace

SdlPlatform::SdlPlatform() : impl_(std::make_unique<Impl>()) {}
SdlPlatform::~SdlPlatform() { Close(); }

bool SdlPlatform::Open(const DisplaySettings& display) { return OpenDevices(true, display); }
bool SdlPlatform::OpenQuietly(const DisplaySettings& display) {
  return OpenDevices(false, display);
}

bool SdlPlatform::OpenDevices(bool showErrors, const DisplaySettings& display) {
  Close();
  const auto fail = [&](const char* text) {
    if (showErrors) ShowSdlError(text);
    Close();
    return false;
  };
  // Ours end the game in every state, the quit question included.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SetSoftwareRendererEnvironment();
  // Sound opens on a thread of its own while the window and the driver come
  // up: the two need nothing of each other, and a sound server can take tens
  // of milliseconds to answer. The environment is settled before it starts
  // (nothing may change it while another thread reads it). Joined on every
  // way out, before the device it made is let go. With no display named,
  // where the window is unlikely, sound waits for it: a start that cannot
  // show anything says so in one line, not with sound's too.
  QuietSoundLibraries();
  SkipUnreachableWayland();
  std::unique_ptr<AudioDevice> audio;
  std::jthread soundOpener;
  if (DisplayNamed()) soundOpener = std::jthread([&audio] { audio = CreateOpenAlAudio(); });
  // The software GL driver, where it is the one the window will load, is
  // loaded beside SDL's start (see gl_driver_preload.h).
  std::jthread driverLoader(PreloadSoftwareGl);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    return fail(kCreateFailedText);
  }
  impl_->sdlStarted = true;
  InstallEndSignalHandlers();
  const auto showsNothing = [] {
    const char* current = SDL_GetCurrentVideoDriver();
    return current != nullptr &&
           (std::strcmp(current, "offscreen") == 0 || std::strcmp(current, "dummy") == 0);
  };
  // A display that is named but did not answer (a busy server refusing one
  // connection) is asked once more before the game gives up on it.
  if (showsNothing() && DisplayNamed()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(kCreateFailedText);
  }
  // With no display SDL falls back to drivers that show nothing: a game
  // nobody can see or end. The window counts as not made.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (showsNothing()) {
    LogLine(std::string("no display to open the window on (video driver \"") + driver + "\")");
    Close();
    return false;
  }
  // Pads are welcome, not needed: without them the keyboard plays alone.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    LogLine(std::string("no gamepads: ") + SDL_GetError());
  }

  driverLoader.join();
  const DisplaySettings shown = FittedToScreen(display, 0);
  // A hardware renderer first, then whatever renders at all.
  WindowResult result = TryWindow(1, shown, impl_->window);
  if (result != WindowResult::Made) {
    const WindowResult anyRenderer = TryWindow(-1, shown, impl_->window);
    if (anyRenderer == WindowResult::Made || result == WindowResult::NoWindow) result = anyRenderer;
  }
  if (result == WindowResult::NoWindow) return fail(kCreateFailedText);
  if (result == WindowResult::NoContext) return fail(kDeviceFailedText);
  SetWindowIconFromFile(impl_->window.window, display.iconFile);

  const bool swapWaits = SetSwapWaits(display.vsync);
  const RendererPolicy policy = PolicyFor(impl_->window.window, display.vsync);
  impl_->policy = policy;
  impl_->pacing = PacingOf(policy, swapWaits);
  impl_->graphics = std::make_unique<GlGraphics>(impl_->window.window, SamplesOf(display, policy),
                                                 policy, display.programCacheFile);
  if (!impl_->graphics->Ready()) return fail(kDeviceFailedText);
  impl_->graphics->SetPresentation(display.shape, display.renderScale, AnisotropyOf(display, policy));
  impl_->display = display;
  if (soundOpener.joinable()) {
    soundOpener.join();
  } else {
    audio = CreateOpenAlAudio();
  }
  impl_->audio = audio != nullptr ? std::move(audio) : std::make_unique<SilentAudio>();
  SDL_RaiseWindow(impl_->window.window);
  return true;
}

Platform SdlPlatform::Services() {
  Platform platform;
  platform.graphics = impl_->graphics.get();
  platform.audio = impl_->audio.get();
  platform.system = impl_->graphics != nullptr ? &impl_->system : nullptr;
  return platform;
}

GlGraphics* SdlPlatform::Graphics() { return impl_->graphics.get(); }

DisplayPacing SdlPlatform::Pacing() const { return impl_->pacing; }

void SdlPlatform::ApplyDisplay(const DisplaySettings& display) {
  if (impl_->graphics == nullptr) return;
  SDL_Window* window = impl_->window.window;
  DisplaySettings& now = impl_->display;
  // Only what changed is touched: a window F11 made fullscreen stays so
  // when the new settings change only its size.
  const bool modeChanged = display.fullscreen != now.fullscreen;
  if (modeChanged && !display.fullscreen) SetFullscreen(window, false);
  if (display.windowWidth != now.windowWidth || display.windowHeight != now.windowHeight) {
    DisplaySettings windowed = display;
    windowed.fullscreen = false;
    const DisplaySettings fitted = FittedToScreen(windowed, SDL_GetWindowDisplayIndex(window));
    // Of a fullscreen window SDL keeps the size for when it leaves fullscreen.
    SDL_SetWindowSize(window, fitted.windowWidth, fitted.windowHeight);
  }
  if (modeChanged && display.fullscreen) SetFullscreen(window, true);
  if (display.vsync != now.vsync) {
    const bool swapWaits = SetSwapWaits(display.vsync);
    impl_->policy = PolicyFor(window, display.vsync);
    impl_->pacing = PacingOf(impl_->policy, swapWaits);
    impl_->graphics->SetShowingTime(impl_->policy.showingTime);
  }
  impl_->graphics->SetSamples(SamplesOf(display, impl_->policy));
  impl_->graphics->SetPresentation(display.shape, display.renderScale,
                                   AnisotropyOf(display, impl_->policy));
  now = display;
}

void SdlPlatform::Close() {
  if (impl_ == nullptr) return;
  impl_->audio.reset();
  impl_->graphics.reset();  // needs its context still current
  impl_->system.Pads().CloseAll();
  if (impl_->window.context != nullptr) SDL_GL_DeleteContext(impl_->window.context);
  if (impl_->window.window != nullptr) SDL_DestroyWindow(impl_->window.window);
  impl_->window = Window{};
  if (impl_->sdlStarted) SDL_Quit();
  impl_->sdlStarted = false;
}
