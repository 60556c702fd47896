// The desktop device: one SDL2 window showing the framebuffer (640 x 480, or
// a smaller screen size where that does not fit the display) at an integer
// scale, the system pointer, square-wave tones and real time.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/rect.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;
union SDL_Event;

namespace platform {

struct Screen;

// Logical size of the course's screen wherever it fits.
constexpr int desktopWidth = 640;
constexpr int desktopHeight = 480;

struct ScreenSize {
    int width = 0, height = 0;
    friend constexpr bool operator==(const ScreenSize&, const ScreenSize&) = default;
};
// The screen sizes the window opens at: the reference size wherever it fits
// the display's usable area, else the largest of the smaller ones that fits
// (the other graphics adapters' sizes, largest first), and the smallest when
// none does.
constexpr ScreenSize desktopScreenSizes[] = {{640, 480}, {640, 400}, {720, 350}, {720, 348},
                                              {640, 350}, {640, 200}, {320, 200}};
ScreenSize desktopScreenSize(int usableWidth, int usableHeight);

// Tones are produced as signed 16-bit mono samples at this rate (asked for;
// the audio device may give another, which the generator follows).
constexpr int toneSampleRate = 44100;
constexpr int toneAmplitude = 6000;

// Converts the palette indices of the whole screen into 32-bit pixels,
// each source pixel becoming scale x scale pixels. dst has pitchPixels
// 32-bit pixels per row and room for height * scale rows. palette holds the
// 16 colours in the destination's pixel format; by default egaPalette,
// which is XRGB8888.
void convertFrame(const Screen& screen, std::uint32_t* dst, int pitchPixels, int scale,
                  const std::uint32_t* palette = nullptr);

// How frames are converted: at scales 1 to 4 a byte-shuffle table look-up
// where the processor has one (SSSE3), chosen at start; else, and at other
// scales, the portable conversion. Both give the same pixels; false when
// the processor lacks the one asked for.
enum class Conversion { Portable, ByteShuffle };
bool useConversion(Conversion c);

// Integer scale and offset of the letter-boxed image in a window.
struct Letterbox {
    int scale = 1;
    int offsetX = 0;
    int offsetY = 0;
};
Letterbox letterbox(int windowWidth, int windowHeight, int width = desktopWidth, int height = desktopHeight);

// The window pixels that confine the pointer to range (screen pixels of a
// width x height screen, letter-boxed by box), cut to the part of the window
// that lies on its display: a confinement outside the display cannot be
// built. window and display are in the same desktop coordinates; the result
// is in window pixels, empty when nothing of the range is on the display.
Rect confinementRect(const Rect& range, const Letterbox& box, int width, int height, const Rect& window,
                     const Rect& display);

// A rectangle of screen pixels, x0 .. x1-1 by y0 .. y1-1.
struct Band {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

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
    // Handles events until the monotonic clock reaches deadlineMs.
    void waitUntil(double deadlineMs);
    void repaintIfNeeded();
    void updateLayout();
    // Window-system side of the pointer range and position, applied once
    // both axes of a range are known.
    void applyPointer();
    void applyMouseRect();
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
    bool warpPending_ = false;   // state_ was moved by the device, not by the student
    bool rangePending_ = false;  // the window system's confinement is out of date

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
