#include "platform/frontend/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/frontend/terminal/us_keyboard.h"

namespace pc::terminal {
namespace {

constexpr uint64_t kMs = 1000;

// Events as text: scan codes in hex, mouse states as M(column,row,buttons).
std::string Describe(const std::vector<InputEvent>& events) {
  std::string text;
  for (const InputEvent& event : events) {
    if (!text.empty()) text += ' ';
    char item[32];
    switch (event.kind) {
      case InputEvent::Kind::kScanCode:
        std::snprintf(item, sizeof item, "%02X", event.scan_code);
        break;
      case InputEvent::Kind::kMouse:
        std::snprintf(item, sizeof item, "M(%d,%d,%d)", event.cell.column, event.cell.row,
                      event.buttons);
        break;
      case InputEvent::Kind::kPowerOff: std::snprintf(item, sizeof item, "OFF"); break;
    }
    text += item;
  }
  return text;
}

InputDecoder::Options DefaultOptions() {
  InputDecoder::Options options;
  options.prefix = KeyForControlByte(0x1D);
  return options;
}

// Bytes arriving in one read, then enough time for any lone Esc to settle.
std::string Decode(const std::string& bytes) {
  InputDecoder decoder(DefaultOptions());
  std::vector<InputEvent> events;
  decoder.Feed(bytes, 0, events);
  decoder.Tick(1000 * kMs, events);
  return Describe(events);
}

struct DecodeCase {
  const char* name;
  std::string bytes;
  const char* scan_codes;
};

class InputDecoderTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(InputDecoderTable, DecodesToScanCodes) {
  EXPECT_EQ(Decode(GetParam().bytes), GetParam().scan_codes) << GetParam().name;
}

std::string X10(int buttons, int column, int row) {
  return std::string("\x1b[M") + static_cast<char>(32 + buttons) + static_cast<char>(32 + column) +
         static_cast<char>(32 + row);
}

const DecodeCase kCases[] = {
    // Typed characters, with Shift where the US layout needs it.
    {"letter", "a", "1E 9E"},
    {"capital", "A", "2A 1E 9E AA"},
    {"shifted digit", "!", "2A 02 82 AA"},
    {"space", " ", "39 B9"},
    {"enter", "\r", "1C 9C"},
    {"backspace", "\x7f", "0E 8E"},
    {"tab", "\t", "0F 8F"},
    {"ctrl-c", "\x03", "1D 2E AE 9D"},
    {"ctrl-z", "\x1a", "1D 2C AC 9D"},
    {"ctrl-h", "\x08", "1D 23 A3 9D"},
    {"ctrl-backslash", "\x1c", "1D 2B AB 9D"},
    {"two keys", "ab", "1E 9E 30 B0"},
    // Esc alone and Esc-prefixed Alt keys.
    {"esc alone", "\x1b", "01 81"},
    {"alt-n", "\x1bn", "38 31 B1 B8"},
    {"alt-shift-n", "\x1bN", "38 2A 31 B1 AA B8"},
    {"alt-ctrl-a", "\x1b\x01", "1D 38 1E 9E B8 9D"},
    {"alt-backspace", "\x1b\x7f", "38 0E 8E B8"},
    {"alt-[ after the timeout", "\x1b[", "38 1A 9A B8"},
    {"alt-shift-o after the timeout", "\x1bO", "38 2A 18 98 AA B8"},
    {"esc esc", "\x1b\x1b", "01 81 01 81"},
    {"alt-up, whole sequence prefixed", "\x1b\x1b[A", "38 E0 48 E0 C8 B8"},
    // Cursor and editing keys are the grey keys: E0 first.
    {"up", "\x1b[A", "E0 48 E0 C8"},
    {"down", "\x1b[B", "E0 50 E0 D0"},
    {"right", "\x1b[C", "E0 4D E0 CD"},
    {"left", "\x1b[D", "E0 4B E0 CB"},
    {"up in application mode", "\x1bOA", "E0 48 E0 C8"},
    {"ctrl-up", "\x1b[1;5A", "1D E0 48 E0 C8 9D"},
    {"shift-down", "\x1b[1;2B", "2A E0 50 E0 D0 AA"},
    {"alt-left", "\x1b[1;3D", "38 E0 4B E0 CB B8"},
    {"ctrl-shift-right", "\x1b[1;6C", "1D 2A E0 4D E0 CD AA 9D"},
    {"ctrl-right in SS3 form", "\x1bO5C", "1D E0 4D E0 CD 9D"},
    {"home", "\x1b[H", "E0 47 E0 C7"},
    {"end", "\x1b[F", "E0 4F E0 CF"},
    {"home as 1~", "\x1b[1~", "E0 47 E0 C7"},
    {"end as 4~", "\x1b[4~", "E0 4F E0 CF"},
    {"insert", "\x1b[2~", "E0 52 E0 D2"},
    {"delete", "\x1b[3~", "E0 53 E0 D3"},
    {"page up", "\x1b[5~", "E0 49 E0 C9"},
    {"page down", "\x1b[6~", "E0 51 E0 D1"},
    {"ctrl-page up", "\x1b[5;5~", "1D E0 49 E0 C9 9D"},
    {"shift-tab", "\x1b[Z", "2A 0F 8F AA"},
    // Function keys.
    {"f1", "\x1bOP", "3B BB"},
    {"f2", "\x1bOQ", "3C BC"},
    {"f4 in CSI form", "\x1b[S", "3E BE"},
    {"f3 as kitty sends it", "\x1b[13~", "3D BD"},
    {"f5", "\x1b[15~", "3F BF"},
    {"f6", "\x1b[17~", "40 C0"},
    {"f10", "\x1b[21~", "44 C4"},
    {"f11", "\x1b[23~", "57 D7"},
    {"f12", "\x1b[24~", "58 D8"},
    {"shift-f1", "\x1b[1;2P", "2A 3B BB AA"},
    {"alt-f5", "\x1b[15;3~", "38 3F BF B8"},
    {"ctrl-f10", "\x1b[21;5~", "1D 44 C4 9D"},
    {"linux console f1", "\x1b[[A", "3B BB"},
    {"linux console f5", "\x1b[[E", "3F BF"},
    // The keypad in application mode: keypad scan codes, no E0 except Enter and /.
    {"keypad 0", "\x1bOp", "52 D2"},
    {"keypad 1", "\x1bOq", "4F CF"},
    {"keypad 5", "\x1bOu", "4C CC"},
    {"keypad 9", "\x1bOy", "49 C9"},
    {"keypad point", "\x1bOn", "53 D3"},
    {"keypad plus", "\x1bOk", "4E CE"},
    {"keypad minus", "\x1bOm", "4A CA"},
    {"keypad times", "\x1bOj", "37 B7"},
    {"keypad slash", "\x1bOo", "E0 35 E0 B5"},
    {"keypad enter", "\x1bOM", "E0 1C E0 9C"},
    {"keypad 5 without num lock", "\x1b[E", "4C CC"},
    // kitty keyboard protocol.
    {"kitty esc", "\x1b[27u", "01 81"},
    {"kitty ctrl-a", "\x1b[97;5u", "1D 1E 9E 9D"},
    {"kitty alt-n", "\x1b[110;3u", "38 31 B1 B8"},
    {"kitty shift-enter", "\x1b[13;2u", "2A 1C 9C AA"},
    {"kitty ctrl-shift-a", "\x1b[97;6u", "1D 2A 1E 9E AA 9D"},
    {"kitty keypad 1", "\x1b[57400u", "4F CF"},
    {"kitty keypad enter", "\x1b[57414u", "E0 1C E0 9C"},
    {"kitty key release is ignored", "\x1b[97;5:3u", ""},
    {"kitty lock key is ignored", "\x1b[57358u", ""},
    {"kitty flags reply is ignored", "\x1b[?1u", ""},
    // modifyOtherKeys.
    {"modifyOtherKeys ctrl-c", "\x1b[27;5;99~", "1D 2E AE 9D"},
    {"modifyOtherKeys ctrl-shift-A", "\x1b[27;6;65~", "1D 2A 1E 9E AA 9D"},
    {"modifyOtherKeys ctrl-enter", "\x1b[27;5;13~", "1D 1C 9C 9D"},
    {"modifyOtherKeys alt-tab", "\x1b[27;3;9~", "38 0F 8F B8"},
    // Characters outside ASCII are typed with Alt and the keypad digits of their code page 437
    // byte.
    {"e acute", "\xc3\xa9", "38 4F CF 51 D1 52 D2 B8"},
    {"pound sign", "\xc2\xa3", "38 4F CF 4C CC 4D CD B8"},
    {"unknown character", "\xe2\x82\xac", ""},
    // Bracketed paste: the text as typed keys, CR LF as one Enter, control bytes dropped.
    {"paste", "\x1b[200~Hi\r\n!\x1b[201~", "2A 23 A3 AA 17 97 1C 9C 2A 02 82 AA"},
    {"paste keeps escape sequences as text", "\x1b[200~\x1b[A\x1b[201~", "1A 9A 2A 1E 9E AA"},
    {"paste ignores the prefix key",
     "\x1b[200~\x1d"
     "1\x1b[201~",
     "02 82"},
    {"keys after a paste", "\x1b[200~a\x1b[201~\x1b[A", "1E 9E E0 48 E0 C8"},
    // SGR mouse: 1-based cells in, 0-based out; PC buttons are left 1, right 2, middle 4.
    {"sgr left press and release", "\x1b[<0;5;3M\x1b[<0;5;3m", "M(4,2,1) M(4,2,0)"},
    {"sgr right press", "\x1b[<2;1;1M", "M(0,0,2)"},
    {"sgr middle press", "\x1b[<1;80;25M", "M(79,24,4)"},
    {"sgr drag", "\x1b[<0;1;1M\x1b[<32;2;1M\x1b[<0;2;1m", "M(0,0,1) M(1,0,1) M(1,0,0)"},
    {"sgr motion without a button moves the pointer", "\x1b[<35;10;5M\x1b[<35;11;5M\x1b[<35;11;5M",
     "M(9,4,0) M(10,4,0)"},
    {"sgr two buttons", "\x1b[<0;1;1M\x1b[<2;1;1M\x1b[<0;1;1m", "M(0,0,1) M(0,0,3) M(0,0,2)"},
    {"sgr wheel is ignored", "\x1b[<64;3;3M", ""},
    {"sgr beyond the PC's screen is clamped", "\x1b[<0;200;100M", "M(79,24,1)"},
    {"sgr with shift held", "\x1b[<4;2;2M", "M(1,1,1)"},
    {"x10 press and release", X10(0, 5, 3) + X10(3, 5, 3), "M(4,2,1) M(4,2,0)"},
    {"x10 right drag", X10(2, 1, 1) + X10(34, 3, 1), "M(0,0,2) M(2,0,2)"},
    // The prefix key (Ctrl-]).
    {"prefix 1 is f1",
     "\x1d"
     "1",
     "3B BB"},
    {"prefix 0 is f10",
     "\x1d"
     "0",
     "44 C4"},
    {"prefix - is f11", "\x1d-", "57 D7"},
    {"prefix alt-5 is alt-f5",
     "\x1d\x1b"
     "5",
     "38 3F BF B8"},
    {"prefix a s 4 is alt-shift-f4",
     "\x1d"
     "as4",
     "38 2A 3E BE AA B8"},
    {"prefix c 2 is ctrl-f2",
     "\x1d"
     "c2",
     "1D 3C BC 9D"},
    {"prefix b is ctrl-break",
     "\x1d"
     "b",
     "1D E0 46 E0 C6 9D"},
    {"prefix p is pause",
     "\x1d"
     "p",
     "E1 1D 45 E1 9D C5"},
    {"prefix r is print screen",
     "\x1d"
     "r",
     "E0 2A E0 37 E0 B7 E0 AA"},
    {"prefix a tab is alt-tab",
     "\x1d"
     "a\t",
     "38 0F 8F B8"},
    {"prefix twice is the prefix key", "\x1d\x1d", "1D 1B 9B 9D"},
    {"prefix alt-x is alt-x",
     "\x1d\x1b"
     "x",
     "38 2D AD B8"},
    {"prefix in kitty form",
     "\x1b[93;5u"
     "2",
     "3C BC"},
    // A terminal's reply strings are no keys, whatever they hold; the same introducers alone are
    // Alt keys, and a key typed into an unfinished string still counts.
    {"osc colour reply ended by bel",
     "\x1b]11;rgb:1100/1100/1100\x07"
     "a",
     "1E 9E"},
    {"osc reply ended by st",
     "\x1b]10;rgb:ffff/ffff/ffff\x1b\\"
     "a",
     "1E 9E"},
    {"dcs reply", "\x1bP1$r0;1m\x1b\\", ""},
    {"dcs capability reply", "\x1bP1+r544e=787465726d\x1b\\", ""},
    {"apc graphics reply", "\x1b_Gi=31;OK\x1b\\", ""},
    {"pm string", "\x1b^private\x1b\\", ""},
    {"cancelled string",
     "\x1b]11;rgb\x18"
     "a",
     "1E 9E"},
    {"alt-] alone", "\x1b]", "38 1B 9B B8"},
    {"alt-shift-p alone", "\x1bP", "38 2A 19 99 AA B8"},
    {"a key ends an unfinished string", "\x1b]11;rgb:00\x1b[A", "E0 48 E0 C8"},
    {"enter ends an unfinished string", "\x1b]11;rgb:00\r", "1C 9C"},
    // Things that are no key.
    {"focus report", "\x1b[I", ""},
    {"unknown csi", "\x1b[99x", ""},
    {"stray continuation byte",
     "\x80"
     "a",
     "1E 9E"},
};

INSTANTIATE_TEST_SUITE_P(Keys, InputDecoderTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DecodeCase>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c != '\0'; ++c) {
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           }
                           return name;
                         });

class InputDecoderTiming : public ::testing::Test {
 protected:
  InputDecoder decoder_{DefaultOptions()};
  std::vector<InputEvent> events_;
};

TEST_F(InputDecoderTiming, EscWaitsForItsTimeoutBeforeItIsAlone) {
  decoder_.Feed("\x1b", 1000, events_);
  EXPECT_EQ(decoder_.Deadline(), 1000 + 25 * kMs);
  decoder_.Tick(1000 + 24 * kMs, events_);
  EXPECT_EQ(Describe(events_), "");
  decoder_.Tick(1000 + 25 * kMs, events_);
  EXPECT_EQ(Describe(events_), "01 81");
  EXPECT_EQ(decoder_.Deadline(), std::nullopt);
}

// Input that comes in pieces over time: each step feeds bytes at a time, or (without bytes)
// only lets the time pass; then the keys made of it all.
TEST_F(InputDecoderTiming, PiecesOverTime) {
  struct Step {
    const char* bytes;  // nullptr: a tick
    uint64_t at_ms;
  };
  const struct {
    const char* name;
    std::vector<Step> steps;
    const char* keys;
  } cases[] = {
      {"a letter within the timeout makes an Alt key", {{"\x1b", 0}, {"x", 10}}, "38 2D AD B8"},
      {"a letter after the timeout is its own key even without a tick",
       {{"\x1b", 0}, {"x", 40}},
       "01 81 2D AD"},
      // Past the Esc timeout, but no longer a key a user could type.
      {"a sequence split between reads is joined",
       {{"\x1b[1;", 0}, {nullptr, 30}, {"5A", 40}},
       "1D E0 48 E0 C8 9D"},
      {"an unfinished report is dropped in the end",
       {{"\x1b[<0;5", 0}, {nullptr, 1000}, {"a", 1001}},
       "1E 9E"},
      {"a paste split inside its end marker ends cleanly",
       {{"\x1b[200~ab\x1b[2", 0}, {"01~c", 1}},
       "1E 9E 30 B0 2E AE"},
      {"a paste without an end stops after a second of quiet",
       {{"\x1b[200~a", 0}, {nullptr, 1000}, {"\x1b[A", 1001}},
       "1E 9E E0 48 E0 C8"},
      {"Esc after the prefix cancels it", {{"\x1d\x1b", 0}, {nullptr, 25}, {"1", 30}}, "02 82"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InputDecoder decoder{DefaultOptions()};
    std::vector<InputEvent> events;
    for (const Step& step : c.steps) {
      if (step.bytes) decoder.Feed(step.bytes, step.at_ms * kMs, events);
      else decoder.Tick(step.at_ms * kMs, events);
    }
    EXPECT_EQ(Describe(events), c.keys);
  }
}

TEST_F(InputDecoderTiming, AReplyStringIsSwallowedHoweverSlowlyItComes) {
  std::string reply = "\x1b]4;1;rgb:";
  while (reply.size() < 100'000) reply += "cdcd/0000/0000;";
  reply += "\x1b\\";
  uint64_t now = 0;
  for (size_t at = 0; at < reply.size(); at += 4096, now += 2000 * kMs) {
    decoder_.Feed(std::string_view(reply).substr(at, 4096), now, events_);
    decoder_.Tick(now + 1000 * kMs, events_);  // a second of quiet between the pieces
  }
  EXPECT_EQ(decoder_.Deadline(), std::nullopt);
  decoder_.Feed("a", now, events_);
  EXPECT_EQ(Describe(events_), "1E 9E");
}

// What `bytes`, come at once and given all the time they need, type.
std::vector<InputEvent> FeedAtOnce(InputDecoder& decoder, const char* bytes) {
  std::vector<InputEvent> events;
  decoder.Feed(bytes, 0, events);
  decoder.Tick(1000 * kMs, events);
  return events;
}

// Prefix d starts a disk change: the keys after it name the drive and the disk, and none of them
// reaches the PC; the request waits for the front end.
TEST(InputDecoderDiskCommand, PrefixDAndADigitAskForThatDiskAndTypeNothing) {
  struct Case {
    const char* bytes;
    std::optional<DiskRequest> request;
    const char* typed_after;
  } const cases[] = {
      {"\x1d"
       "d2"
       "x",
       DiskRequest{'A', 2}, "2D AD"},
      {"\x1d"
       "db1"
       "x",
       DiskRequest{'B', 1}, "2D AD"},
      {"\x1d"
       "dba2",
       DiskRequest{'A', 2}, ""},  // the last drive letter counts
      {"\x1d"
       "d0",
       DiskRequest{'A', 0}, ""},  // 0: the drive is left empty
      {"\x1d"
       "dx"
       "1",
       std::nullopt, "02 82"},  // another key cancels and is swallowed
      {"\x1d"
       "ad2",
       std::nullopt, "38 20 A0 B8 03 83"},  // Alt held: prefix a d is Alt-D
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    InputDecoder decoder(DefaultOptions());
    const std::vector<InputEvent> events = FeedAtOnce(decoder, c.bytes);
    EXPECT_EQ(decoder.TakeDiskRequest(), c.request);
    EXPECT_EQ(decoder.TakeDiskRequest(), std::nullopt) << "taken once";
    EXPECT_EQ(Describe(events), c.typed_after);
  }
}

// Prefix q opens the power-off question; the key after it answers it (y: yes, any other: no)
// and never reaches the PC.
TEST(InputDecoderPowerOffCommand, PrefixQAsksAndOnlyYPowersOff) {
  struct Case {
    const char* bytes;
    bool asking;
    bool power_off;
    const char* typed_after;
  } const cases[] = {
      {"\x1d"
       "q",
       true, false, ""},
      {"\x1d"
       "qy",
       false, true, ""},
      {"\x1d"
       "qY",
       false, true, ""},
      {"\x1d"
       "qn"
       "x",
       false, false, "2D AD"},
      {"\x1d"
       "q\r"
       "x",
       false, false, "2D AD"},
      {"\x1d"
       "aqy",
       false, false, "38 10 90 B8 15 95"},  // Alt held: prefix a q is Alt-Q
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    InputDecoder decoder(DefaultOptions());
    const std::vector<InputEvent> events = FeedAtOnce(decoder, c.bytes);
    EXPECT_EQ(decoder.asking_power_off(), c.asking);
    EXPECT_EQ(decoder.TakePowerOff(), c.power_off);
    EXPECT_FALSE(decoder.TakePowerOff()) << "taken once";
    EXPECT_EQ(Describe(events), c.typed_after);
  }
}

TEST(InputDecoderOptions, TheEscTimeoutAndThePrefixKeyAreChosen) {
  InputDecoder::Options options;
  options.esc_timeout_us = 100 * kMs;
  options.prefix = KeyForControlByte(0x01);  // Ctrl-A
  InputDecoder decoder(options);
  std::vector<InputEvent> events;
  decoder.Feed("\x1b", 0, events);
  decoder.Tick(50 * kMs, events);
  EXPECT_EQ(Describe(events), "");
  decoder.Feed(
      "\x01"
      "0\x1d",
      60 * kMs, events);  // Alt-Ctrl-A, then 0, then Ctrl-] as itself
  EXPECT_EQ(Describe(events), "1D 38 1E 9E B8 9D 0B 8B 1D 1B 9B 9D");
  events.clear();
  decoder.Feed(
      "\x01"
      "0",
      70 * kMs, events);
  EXPECT_EQ(Describe(events), "44 C4");
}

TEST(InputDecoderOptions, WithoutAPrefixKeyCtrlBracketIsAKey) {
  InputDecoder decoder(InputDecoder::Options{});
  std::vector<InputEvent> events;
  decoder.Feed(
      "\x1d"
      "1",
      0, events);
  EXPECT_EQ(Describe(events), "1D 1B 9B 9D 02 82");
}

}  // namespace
}  // namespace pc::terminal
