/*
 * Describes the screen to the web page as JSON through Emscripten. mirrorTheScreen reads the
 * page's setting and installs shown as the focusShown hook. Each call of shown refreshes
 * takeYourTime, then sends the screen's words to Module.metarMirror, which must exist before
 * mirrorTheScreen runs.
 */
#include "mirror.h"

#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ui/focus.h"
#include "ui/screen_words.h"
#include "ui/take_your_time.h"

EM_JS(void, mirror_show, (const char* json), { Module.metarMirror.show(JSON.parse(UTF8ToString(json))); });
EM_JS(int, mirror_take_your_time, (), { return Module.metarMirror.takeYourTime() ? 1 : 0; });

namespace {

std::string json(const std::string& s) {
    std::string out = "\"";
    // Unsigned, because a signed char would make UTF-8 bytes above 0x7f negative and send them to
    // the control-character branch.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string json(const std::vector<bool>& list) {
    std::string out = "[";
    // A size above 1 means an item already follows the bracket, so an empty list gives [].
    for (bool b : list) out += std::string(out.size() > 1 ? "," : "") + (b ? "true" : "false");
    return out + "]";
}

std::string json(const std::vector<std::string>& list) {
    std::string out = "[";
    for (const std::string& s : list) out += (out.size() > 1 ? "," : "") + json(s);
    return out + "]";
}

void shown(bool reading) {
    // The setting as the page has it now: a change counts from this wait on.
    takeYourTime = mirror_take_your_time() != 0;
    const ScreenWords w = screenWords(reading);
    const std::string message = "{\"title\":" + json(w.title) + ",\"status\":" + json(w.status) +
                                ",\"newScreen\":" + (w.newScreen ? "true" : "false") + ",\"lines\":" + json(w.lines) +
                                ",\"buttons\":" + json(w.buttons) + ",\"pink\":" + json(w.pink) + ",\"focus\":" + std::to_string(w.focus) +
                                ",\"reading\":" + (w.reading ? "true" : "false") + "}";
    // UTF8ToString copies the text during the call, before message is destroyed.
    mirror_show(message.c_str());
}

}  // namespace

void mirrorTheScreen() {
    takeYourTime = mirror_take_your_time() != 0;
    focusShown = shown;
}
