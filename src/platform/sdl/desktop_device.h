// The desktop device: one SDL2 window showing the framebuffer (640 x 480, or
// a smaller screen size where that does not fit the display) as large as
// the window allows, the system pointer, square-wave tones and real time.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/rect.h"
#include "platform/sdl/desktop_geometry.h"
#include "platform/sdl/desktop_picture.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;
struct SDL_WindowEvent;
struct SDL_KeyboardEvent;
union SDL_Event;

namespace platform {

// Tones are produced as signed 16-bit mono samples at this rate (asked for;
// the audio device may give another, which the generator follows).
constexpr int toneSampleRate = 44100;
constexpr int toneAmplitude = 6000;

class DesktopDevice : public Device {
public:
    DesktopDevice();
    ~DesktopDevice() override;
    DesktopDevice(const DesktopDevice&) = delete;
    DesktopDevice& operator=(const DesktopDevice&) = delete;

    bool startVideo(std::string& error) override;
    bool openScreen(int& width, int& height) override;
    void closeScreen() override;
    void present(const Screen& screen) override;
    void presentFrame(const Screen& screen) override;
    // SDL cannot tell whether a mouse is attached (a touchpad or tablet
    // reports as one only once used), so the desktop always has a pointer.
    bool mousePresent() override;
    void showPointer(bool visible) override;
    PointerState pollPointer() override;
    PointerState waitPointerEvent(const Screen& screen) override;
    bool takeKey(KeyInput& key) override;
    void setPointerPosition(int x, int y) override;
    void setPointerRange(const PointerRange& range) override;
    void startTone(int hertz) override;
    void stopTone() override;
    void sleep(const Screen& screen, int milliseconds) override;
    double monotonicMs() override;
    TimeOfDay timeOfDay() override;
    [[noreturn]] void exitProgram(int code) override;

    // The window's icon: size x size pixels, 0xAARRGGBB, row by row. Given
    // before openScreen; the device draws none of its own.
    void setIcon(std::vector<std::uint32_t> argb, int size);

private:
    enum class Applied { Other, Pointer, Key };
    Applied handle(const SDL_Event& event);
    void handleWindow(const SDL_WindowEvent& event);
    Applied handlePointer(const SDL_Event& event);
    Applied handleKey(const SDL_KeyboardEvent& event);
    // Handles events until the monotonic clock reaches deadlineMs.
    void waitUntil(double deadlineMs);
    void repaintIfNeeded();
    // The window's size and frame: the screen size and the window that fit
    // the monitor's usable area.
    void fitToDesktop(const WindowFrame& frame);
    void updateLayout();
    void layOut();
    // Window-system side of the pointer range and position, applied once
    // both axes of a range are known.
    void applyPointer();
    // Moves the window so that the range lies wholly on the desktop, and
    // back when the range is released.
    void placeForRange();
    void applyMouseRect();
    Rect windowOnDesktop() const;
    void pumpEvents();
    void updateRefresh();
    void clampToRange();
    void warpTo(int x, int y);
    void openAudio();
    void closeIdleAudio();
    void shutdown();
    void paint(const Screen& screen);

    SDL_Window* window_ = nullptr;
    SDL_Surface* staging_ = nullptr;  // only for windows that are not 32-bit
    std::uint32_t mapped_[16] = {};   // the palette in the window's pixel format
    std::uint32_t mappedFormat_ = 0;
    bool videoStarted_ = false;
    int width_ = desktopWidth, height_ = desktopHeight;  // the screen's size
    std::vector<std::uint32_t> icon_;
    int iconSize_ = 0;
    Letterbox box_;
    SharpScaling sharp_;  // of box_, when its picture is no whole multiple
    int windowWidth_ = 0, windowHeight_ = 0;
    const Screen* shown_ = nullptr;  // the screen last presented, for repaints
    std::uint64_t shownGeneration_ = 0;
    std::vector<std::uint8_t> shownPixels_;  // what the window shows now
    std::vector<Band> bands_;
    std::vector<SDL_Rect> rects_;
    bool needsRepaint_ = true;
    double framePeriodMs_ = 1000.0 / 60.0;
    double lastFrameMs_ = -1e9;

    PointerState state_;
    KeyInput lastKey_;              // the key of the event handled last, when it was one
    std::vector<KeyInput> keys_;    // pressed during the last waitPointerEvent
    Rect range_{0, 0, desktopWidth - 1, desktopHeight - 1};
    bool warpPending_ = false;       // state_ was moved by the device, not by the student
    bool rangePending_ = false;      // the window system's confinement is out of date
    bool placementPending_ = false;  // a new range may need the window moved
    std::optional<Point> home_;      // where the window was before a range moved it
    Point placed_;                   // where that move put it

    std::uint64_t counterStart_ = 0;
    double counterPerMs_ = 1;

    // Tone generator, shared with the audio callback thread.
    static void audioCallback(void* self, std::uint8_t* stream, int length);
    std::uint32_t audioDevice_ = 0;
    bool audioTried_ = false;   // the audio subsystem was started (or refused)
    bool audioFailed_ = false;  // no audio this run: silence
    double quietSinceMs_ = 0;
    static constexpr double audioIdleCloseMs = 3000;
    int audioRate_ = toneSampleRate;
    std::atomic<int> toneHertz_{0};
    double tonePhase_ = 0;  // in periods, 0 .. 1; callback thread only
};

}  // namespace platform
