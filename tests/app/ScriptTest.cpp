/*
 * Checks two parsers, one turning a script's text into a list of commands and the other turning an
 * argument list into settings. The tests call them as plain functions and share no state. Good
 * input is checked field by field on the returned value, while bad input has to throw:
 * app::ScriptError for scripts, std::invalid_argument for arguments. No command is carried out
 * here; only what was parsed is looked at.
 */
#include <gtest/gtest.h>

#include "app/lib/CommandLine.h"
#include "app/lib/Script.h"

using app::ScriptCommand;

TEST(Script, ParsesEveryCommandSkippingCommentsAndBlanks) {
  auto cmds = app::parseScript(
      "# set-up\n"
      "wait 1.5\n"
      "\n"
      "frames 10   # ten frames\n"
      "tap 540 1700\n"
      "click CostumePanel/closeButton\n"
      "click (singleton) AlertView/okButton\n"
      "back\nfocus off\nfocus on\nscreenshot out dir/shot.png\ndump out.json\nquit\n",
      "s.txt");
  // Stops the test on a wrong count, since the checks below index up to cmds[10].
  ASSERT_EQ(cmds.size(), 11u);
  EXPECT_EQ(cmds[0].kind, ScriptCommand::Kind::Wait);
  EXPECT_DOUBLE_EQ(cmds[0].seconds, 1.5);
  EXPECT_EQ(cmds[0].line, 2);
  EXPECT_EQ(cmds[1].frames, 10);
  EXPECT_EQ(cmds[1].line, 4);
  EXPECT_FLOAT_EQ(cmds[2].x, 540);
  EXPECT_FLOAT_EQ(cmds[2].y, 1700);
  EXPECT_EQ(cmds[3].text, "CostumePanel/closeButton");
  // The rest of the line is kept whole, with its spaces and parentheses; the file name with a
  // space in cmds[8] relies on the same rule.
  EXPECT_EQ(cmds[4].text, "(singleton) AlertView/okButton");
  EXPECT_FALSE(cmds[6].on);
  EXPECT_TRUE(cmds[7].on);
  EXPECT_EQ(cmds[8].text, "out dir/shot.png");
  EXPECT_EQ(cmds[10].kind, ScriptCommand::Kind::Quit);
  auto drag = app::parseScript("drag 700 770 300.5 771\n", "s.txt");
  ASSERT_EQ(drag.size(), 1u);
  EXPECT_EQ(drag[0].kind, ScriptCommand::Kind::Drag);
  EXPECT_FLOAT_EQ(drag[0].x, 700);
  EXPECT_FLOAT_EQ(drag[0].y, 770);
  EXPECT_FLOAT_EQ(drag[0].x2, 300.5f);
  EXPECT_FLOAT_EQ(drag[0].y2, 771);
}

TEST(Script, ErrorsNameTheLineAndWhatIsWrong) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"wait 1\njump 3\n", "s.txt:2: unknown command 'jump'"},
      {"wait abc\n", "s.txt:1: bad number for wait: 'abc'"},
      {"wait -1\n", "s.txt:1: wait needs a number of seconds that is not negative"},
      {"frames 1.5\n", "s.txt:1: frames needs a whole number"},
      {"\n\ntap 10\n", "s.txt:3: usage: tap X Y"},
      {"tap 2000 5\n", "s.txt:1: tap position 2000 5 lies outside"},
      {"tap 5 5 0\n", "s.txt:1: tap takes 1 to 10 taps in one frame, got '0'"},
      {"tap 5 5 11\n", "s.txt:1: tap takes 1 to 10 taps in one frame, got '11'"},
      {"tap 5 5 1.5\n", "s.txt:1: tap takes 1 to 10 taps in one frame"},
      {"tap 5 5 2 2\n", "s.txt:1: usage: tap X Y [TIMES]"},
      {"focus maybe\n", "s.txt:1: focus takes 'on' or 'off'"},
      {"drag 1 2 3\n", "s.txt:1: usage: drag X1 Y1 X2 Y2"},
      {"drag 1 2 3 2000\n", "s.txt:1: drag position 3 2000 lies outside"},
      {"drag -1 2 3 4\n", "s.txt:1: drag position -1 2 lies outside"},
      {"drag 1 two 3 4\n", "s.txt:1: bad number for drag y: 'two'"},
      {"back now\n", "s.txt:1: usage: back"},
      {"click\n", "s.txt:1: usage: click NAME"},
      {"wait nan\n", "s.txt:1: bad number for wait"},
      // Runs that would never end, or run nothing while claiming success.
      {"wait 1e9\n", "s.txt:1: wait takes at most 3600 seconds"},
      {"wait 3600.5\n", "s.txt:1: wait takes at most 3600 seconds"},
      {"frames 1e300\n", "s.txt:1: frames takes at most 216000"},
      {"frames 216001\n", "s.txt:1: frames takes at most 216000"},
      {"wait inf\n", "s.txt:1: bad number for wait"},
      {"tap 1e300 5\n", "s.txt:1: tap position 1e300 5 lies outside"},
      {"tap 5 -1e300\n", "s.txt:1: tap position 5 -1e300 lies outside"},
      // Decimal numbers only: a hexadecimal 0x10 is no 16 seconds.
      {"wait 0x10\n", "s.txt:1: bad number for wait: '0x10'"},
      {"frames 0x10\n", "s.txt:1: bad number for frames"},
      {"tap 0x10 5\n", "s.txt:1: bad number for tap x"},
      {"wait 1p3\n", "s.txt:1: bad number for wait"},
      // A byte-order mark only counts at the very start of the file.
      {"wait 1\n\xEF\xBB\xBFwait 1\n", "s.txt:2: unknown command"},
  };
  // Reaching the line after the call means that nothing was thrown. The failure is recorded
  // without leaving the loop, so one run reports every wrong case.
  for (const auto& c : cases) {
    try {
      app::parseScript(c.text, "s.txt");
      ADD_FAILURE() << "no error for: " << c.text;
    } catch (const app::ScriptError& e) {
      // Searching backwards from position 0 can only match at the very start, so this is a prefix
      // test: the message may go on after the expected text, but its file, line and wording must
      // come first.
      EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u) << e.what();
    }
  }
}

TEST(Script, AByteOrderMarkAtTheStartIsNotPartOfTheText) {
  // The mark is the three bytes EF BB BF. Left in place, they would become part of the first word
  // and make it an unknown command. The escape ends before "wait" because w is no hexadecimal
  // digit.
  auto commands = app::parseScript("\xEF\xBB\xBFwait 1.5\nframes 2\n", "s.txt");
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].kind, app::ScriptCommand::Kind::Wait);
  EXPECT_EQ(commands[0].seconds, 1.5);
  EXPECT_EQ(commands[1].frames, 2);
}

// Both limits are inclusive: 3600 passes where 3600.5 is refused, and 216000 passes where 216001
// is refused.
TEST(Script, TheLongestWaitAndFrameCountAreAccepted) {
  auto commands = app::parseScript("wait 3600\nframes 216000\nwait 0\nframes 0\n", "s.txt");
  // A count of four shows that zero waits and zero frames stay in the list as commands instead of
  // being dropped.
  ASSERT_EQ(commands.size(), 4u);
  EXPECT_EQ(commands[0].seconds, 3600.0);
  EXPECT_EQ(commands[1].frames, 216000);
}

TEST(CommandLine, ModesAndOptions) {
  auto cl = app::parseCommandLine({"--script", "a.txt", "--seed", "7", "--data-dir", "/tmp/x"});
  // No --headless was given: naming a script is enough to select this mode.
  EXPECT_EQ(cl.mode, app::CommandLine::Mode::Headless);
  EXPECT_EQ(cl.script, "a.txt");
  EXPECT_EQ(cl.seed, 7u);
  EXPECT_EQ(cl.dataDir, "/tmp/x");
  EXPECT_EQ(app::parseCommandLine({}).mode, app::CommandLine::Mode::Play);
  // Help wins although --headless comes before it.
  EXPECT_EQ(app::parseCommandLine({"--headless", "--help"}).mode, app::CommandLine::Mode::Help);
  EXPECT_EQ(app::parseCommandLine({"--version"}).mode, app::CommandLine::Mode::Version);
  // The words after prefs are collected in order without prefs itself, and --data-dir with its
  // value is taken out of them.
  auto prefs = app::parseCommandLine({"prefs", "set", "stage", "int", "5", "--data-dir", "d"});
  EXPECT_EQ(prefs.mode, app::CommandLine::Mode::Prefs);
  EXPECT_EQ(prefs.prefsArgs, (std::vector<std::string>{"set", "stage", "int", "5"}));
  EXPECT_EQ(prefs.dataDir, "d");
  EXPECT_THROW(app::parseCommandLine({"--bogus"}), std::invalid_argument);
  // A negative seed is refused, not converted to some large unsigned number.
  EXPECT_THROW(app::parseCommandLine({"--seed", "-3"}), std::invalid_argument);
  EXPECT_THROW(app::parseCommandLine({"--script"}), std::invalid_argument);
  // An empty value counts as an error just like a missing one, in the prefs mode too.
  EXPECT_THROW(app::parseCommandLine({"--data-dir", ""}), std::invalid_argument);
  EXPECT_THROW(app::parseCommandLine({"prefs", "dump", "--data-dir", ""}), std::invalid_argument);
  EXPECT_THROW(app::parseCommandLine({"--script", ""}), std::invalid_argument);
  // Repeating --service appends to the list, in order; a later one does not replace an earlier
  // one. Each entry is stored unsplit, but it must have a name before its equals sign.
  auto services = app::parseCommandLine({"--service", "ads.fill_rate=0", "--service", "review.fails=true"});
  EXPECT_EQ(services.services, (std::vector<std::string>{"ads.fill_rate=0", "review.fails=true"}));
  for (std::string bad : {"ads.fill_rate", "=0"})
    EXPECT_THROW(app::parseCommandLine({"--service", bad}), std::invalid_argument) << bad;
  EXPECT_THROW(app::parseCommandLine({"--service"}), std::invalid_argument);
}

TEST(CommandLine, RendererIsSoftwareOrGpu) {
  // Automatic is what results when the option is absent. It cannot be asked for by name, as "auto"
  // is among the refused values below.
  EXPECT_EQ(app::parseCommandLine({}).renderer, engine::RendererChoice::Automatic);
  EXPECT_EQ(app::parseCommandLine({"--renderer", "software"}).renderer, engine::RendererChoice::Software);
  EXPECT_EQ(app::parseCommandLine({"--renderer", "gpu", "--timings"}).renderer, engine::RendererChoice::Gpu);
  for (std::string bad : {"", "opengl", "auto"}) {
    try {
      app::parseCommandLine({"--renderer", bad});
      ADD_FAILURE() << "accepted --renderer '" << bad << "'";
    } catch (const std::invalid_argument& e) {
      // The refused value is quoted in the message, so an empty one still shows as ''. Unlike the
      // script errors, the text may stand anywhere in the message.
      EXPECT_NE(std::string(e.what()).find("--renderer needs software or gpu, got '" + bad + "'"), std::string::npos)
          << e.what();
    }
  }
  EXPECT_THROW(app::parseCommandLine({"--renderer"}), std::invalid_argument);
  EXPECT_NE(app::usageText().find("--renderer software|gpu"), std::string::npos);
}
