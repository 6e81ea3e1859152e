/*
 * Turns the text of a script into a list of commands, checking word counts, numbers and ranges on
 * the way. parseScript() reads line by line, cuts comments, splits what is left with words() and
 * fills one ScriptCommand per line that still has words; parseNumber() does the strict number
 * check. The first error throws ScriptError and the commands gathered so far are dropped, so a
 * caller gets the whole script or nothing. Ranges are tested on the double before it is narrowed
 * to long, int or float.
 */
#include "app/lib/Script.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace app {
namespace {

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// Decimal numbers only ("1.5", "-2", "1e3"): no hexadecimal, no "inf" or "nan", no leading "+".
bool parseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out, std::chars_format::general);
  // from_chars stops at the first character that does not fit: "0x10" yields 0 with ptr on the
  // "x", so ptr == end makes sure the whole word was a number. It would read "inf" and "nan",
  // which isfinite() turns away.
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

std::vector<ScriptCommand> parseScript(const std::string& text, const std::string& fileName) {
  std::vector<ScriptCommand> commands;
  // Editors on some systems start a UTF-8 file with a byte-order mark; it is not part of the text.
  const bool bom = text.compare(0, 3, "\xEF\xBB\xBF") == 0;
  std::istringstream in(bom ? text.substr(3) : text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // The cut is made wherever the '#' stands, even inside a name or path: "dump a#1.json" leaves
    // "dump a". Lines skipped below are already counted in lineNo, which keeps the numbers in
    // messages right.
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    auto w = words(raw);
    if (w.empty()) continue;
    auto fail = [&](const std::string& message) { throw ScriptError(fileName, lineNo, message); };
    // n leaves out the command word: "wait 2" has two words and passes with n = 1, while "wait"
    // and "wait 2 3" do not.
    auto expectArgs = [&](std::size_t n, const char* usage) {
      if (w.size() != n + 1) fail(std::string("usage: ") + usage);
    };
    auto number = [&](const std::string& s, const char* what) {
      double v = 0;
      if (!parseNumber(s, v)) fail(std::string("bad number for ") + what + ": '" + s + "'");
      return v;
    };
    // The rest of the line after the command word: names and paths may hold spaces.
    auto rest = [&]() {
      // Taken from raw and not from the split words, so that the spacing inside a name survives as
      // it was typed.
      std::string r = raw.substr(raw.find(w[0]) + w[0].size());
      r.erase(0, r.find_first_not_of(" \t"));
      // A file with CRLF line ends leaves a '\r' at the end of each line, which would otherwise
      // become part of the name.
      r.erase(r.find_last_not_of(" \t\r") + 1);
      return r;
    };
    ScriptCommand c;
    c.line = lineNo;
    const std::string& cmd = w[0];
    if (cmd == "wait") {
      expectArgs(1, "wait SECONDS");
      c.kind = ScriptCommand::Kind::Wait;
      c.seconds = number(w[1], "wait");
      if (c.seconds < 0) fail("wait needs a number of seconds that is not negative, got '" + w[1] + "'");
      if (c.seconds > ScriptCommand::MAX_WAIT_SECONDS)
        fail("wait takes at most " + std::to_string(static_cast<int>(ScriptCommand::MAX_WAIT_SECONDS)) +
             " seconds (split a longer wait), got '" + w[1] + "'");
    } else if (cmd == "frames") {
      expectArgs(1, "frames COUNT");
      c.kind = ScriptCommand::Kind::Frames;
      double n = number(w[1], "frames");
      // 2.5 differs from its floor 2 and is refused; 3 and 3.0 both pass.
      if (n < 0 || n != std::floor(n)) fail("frames needs a whole number that is not negative, got '" + w[1] + "'");
      if (n > static_cast<double>(ScriptCommand::MAX_FRAMES))
        fail("frames takes at most " + std::to_string(ScriptCommand::MAX_FRAMES) + " (split a longer run), got '" +
             w[1] + "'");
      // Whole and at most MAX_FRAMES by now, so the cast loses nothing.
      c.frames = static_cast<long>(n);
    } else if (cmd == "tap") {
      if (w.size() != 3 && w.size() != 4)
        fail("usage: tap X Y [TIMES]   (canvas coordinates, 1080 x 1920, origin top left; TIMES taps in one frame)");
      c.kind = ScriptCommand::Kind::Tap;
      const double x = number(w[1], "tap x"), y = number(w[2], "tap y");
      if (x < 0 || x > 1080 || y < 0 || y > 1920)
        fail("tap position " + w[1] + " " + w[2] + " lies outside the 1080 x 1920 canvas");
      c.x = static_cast<float>(x);
      c.y = static_cast<float>(y);
      // Without a fourth word, times keeps its default of 1.
      if (w.size() == 4) {
        const double n = number(w[3], "tap times");
        if (n < 1 || n > ScriptCommand::MAX_TAPS_IN_A_FRAME || n != std::floor(n))
          fail("tap takes 1 to " + std::to_string(ScriptCommand::MAX_TAPS_IN_A_FRAME) +
               " taps in one frame, got '" + w[3] + "'");
        c.times = static_cast<int>(n);
      }
    } else if (cmd == "wheel") {
      expectArgs(3, "wheel X Y NOTCHES   (the mouse wheel over canvas X Y; positive turns it away, toward a list's top)");
      c.kind = ScriptCommand::Kind::Wheel;
      const double x = number(w[1], "wheel x"), y = number(w[2], "wheel y"), n = number(w[3], "wheel notches");
      if (x < 0 || x > 1080 || y < 0 || y > 1920)
        fail("wheel position " + w[1] + " " + w[2] + " lies outside the 1080 x 1920 canvas");
      // Unlike the number of taps, notches need not be whole: 0.5 passes.
      if (n < -100 || n > 100) fail("wheel takes -100 to 100 notches, got '" + w[3] + "'");
      c.x = static_cast<float>(x);
      c.y = static_cast<float>(y);
      c.notches = static_cast<float>(n);
    } else if (cmd == "drag") {
      expectArgs(4, "drag X1 Y1 X2 Y2   (a finger pressed at X1 Y1, moved over ten frames to X2 Y2, lifted there)");
      c.kind = ScriptCommand::Kind::Drag;
      double p[4];
      for (int i = 0; i < 4; ++i) p[i] = number(w[i + 1], i % 2 ? "drag y" : "drag x");
      // Takes the values as points: i = 0 checks p[0] and p[1] from words 1 and 2, i = 2 checks
      // p[2] and p[3] from words 3 and 4.
      for (int i = 0; i < 4; i += 2)
        if (p[i] < 0 || p[i] > 1080 || p[i + 1] < 0 || p[i + 1] > 1920)
          fail("drag position " + w[i + 1] + " " + w[i + 2] + " lies outside the 1080 x 1920 canvas");
      c.x = static_cast<float>(p[0]);
      c.y = static_cast<float>(p[1]);
      c.x2 = static_cast<float>(p[2]);
      c.y2 = static_cast<float>(p[3]);
    } else if (cmd == "click") {
      // Only a lower bound, as the name may be several words; it also makes sure that rest() has
      // something to return.
      if (w.size() < 2) fail(std::string("usage: ") + "click NAME   (a button's object name or path suffix)");
      c.kind = ScriptCommand::Kind::Click;
      c.text = rest();
    } else if (cmd == "back") {
      expectArgs(0, "back");
      c.kind = ScriptCommand::Kind::Back;
    } else if (cmd == "enter") {
      expectArgs(0, "enter   (the Enter key: the top dialog's default button)");
      c.kind = ScriptCommand::Kind::Enter;
    } else if (cmd == "focus") {
      expectArgs(1, "focus on|off");
      c.kind = ScriptCommand::Kind::Focus;
      if (w[1] != "on" && w[1] != "off") fail("focus takes 'on' or 'off', got '" + w[1] + "'");
      c.on = w[1] == "on";
    } else if (cmd == "screenshot") {
      if (w.size() < 2) fail(std::string("usage: ") + "screenshot FILE.png");
      c.kind = ScriptCommand::Kind::Screenshot;
      c.text = rest();
    } else if (cmd == "dump") {
      if (w.size() < 2) fail(std::string("usage: ") + "dump FILE.json");
      c.kind = ScriptCommand::Kind::Dump;
      c.text = rest();
    } else if (cmd == "quit") {
      expectArgs(0, "quit");
      c.kind = ScriptCommand::Kind::Quit;
    } else {
      fail("unknown command '" + cmd +
           "' (known: wait, frames, tap, drag, wheel, click, back, enter, focus, screenshot, dump, quit)");
    }
    // fail() throws, so only a command that passed its checks gets here.
    commands.push_back(std::move(c));
  }
  return commands;
}

}  // namespace app
