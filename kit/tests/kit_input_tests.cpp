// Keys, the mouse and the interactive pieces in the headless PC.
#include <gtest/gtest.h>

#include <optional>

#include "kit/command_processor.h"
#include "kit/input.h"
#include "kit/keyboard.h"
#include "kit/line_editor.h"
#include "kit/mouse.h"
#include "kit/question.h"
#include "kit/screen_writer.h"
#include "kit/scroll_bar.h"
#include "kit/sound.h"
#include "kit/tests/kit_fixture.h"
#include "platform/bios/bios_data_area.h"

namespace kit {
namespace {

using InputTest = KitTest;

// The tones started, without the silences between them.
std::vector<uint32_t> Pitches(const pc::HeadlessPc& pc) {
  std::vector<uint32_t> pitches;
  for (const pc::ToneEvent& tone : pc.tones()) {
    // The end of a tone is an event of its own with 0 Hz.
    if (tone.hertz != 0) pitches.push_back(tone.hertz);
  }
  return pitches;
}

TEST_F(InputTest, KeyWordsBecomeKeysWithNamedConstants) {
  std::vector<Key> read;
  pc::HeadlessPc& pc = Run([&](pc::dos::ProcessContext& context) {
    for (;;) {
      Key key = ReadKey(context.machine);
      // Recorded before the test for Esc, so the Esc that ends the program is in the list too.
      read.push_back(key);
      if (key == key::kEsc) return 0;
    }
  });
  pc.Press("Up");
  pc.Press("F1");
  pc.Type("a");
  pc.Press("Ctrl+Break");
  pc.Press("Ctrl+C");
  pc.Press("Alt+X");
  pc.Press("Esc");
  EXPECT_EQ(read, (std::vector<Key>{key::kUp, key::kF1, Key::Character('a'), key::kBreak,
                                    key::Ctrl('C'), key::Alt('X'), key::kEsc}));
  // The high byte is the scan code 48h; the low byte is 0 because the key has no character.
  EXPECT_EQ(key::kUp.code(), 0x4800);
}

// Two ticks before midnight, a wait of five ticks lasts five: the count passes midnight (0) and
// the wait ends at 3, with a key typed meanwhile still there to be read; a wait a key may end
// ends at the key.
TEST_F(InputTest, AWaitWatchingTheKeysLastsItsTicksAcrossMidnightOrEndsAtAKey) {
  uint32_t count_after = 0;
  // Both start with the value the test does not expect, so a wait that did not return cannot pass
  // for one that did.
  bool ended_by_key = true, key_ends = false;
  std::optional<Key> left;
  pc::HeadlessPc& pc = Run([&](pc::dos::ProcessContext& context) {
    // Moves the PC's clock to two ticks before midnight. The wait of five then starts at
    // kTicksPerDay - 2 and ends when the count is 3, as 3 + kTicksPerDay - (kTicksPerDay - 2) is
    // 5.
    context.machine.memory().Write32(pc::bda::At(pc::bda::kTickCount).Linear(),
                                     pc::bda::kTicksPerDay - 2);
    ended_by_key = WaitWatchingKeys(context.machine, 5, KeyInWait::kWaits);
    count_after = TickCount(context.machine);
    // Takes the typed a out of the buffer; left there, it would end the next wait at once.
    left = PollKey(context.machine);
    // A thousand ticks are about 55 seconds, far more than the test lets pass, so the key must be
    // what ends this wait.
    key_ends = WaitWatchingKeys(context.machine, 1000, KeyInWait::kEnds);
    return 0;
  });
  pc.Type("a");
  // Five of the ticks end the first wait and the rest fall into the second, which must still be
  // running afterwards.
  pc.Wait(600);  // about eleven ticks
  EXPECT_FALSE(ended_by_key);
  EXPECT_EQ(count_after, 3u);
  EXPECT_EQ(left, Key::Character('a'));
  EXPECT_FALSE(pc.finished());
  pc.Type("b");
  EXPECT_TRUE(key_ends);
  EXPECT_TRUE(pc.finished());
}

TEST_F(InputTest, SingleCharacterReadGivesZeroForAnExtendedKey) {
  std::vector<uint8_t> read;
  pc::HeadlessPc& pc = Run([&](pc::dos::ProcessContext& context) {
    // Three reads for three keys: F1 must use up one read and give 0, not leave a second byte for
    // the next.
    for (int i = 0; i < 3; ++i) read.push_back(ReadCharacter(context.machine));
    return 0;
  });
  pc.Type("y");
  pc.Press("F1");
  pc.Press("Enter");
  EXPECT_EQ(read, (std::vector<uint8_t>{'y', 0, '\r'}));
}

TEST_F(InputTest, FlushingTakesTheKeysTypedAheadWithoutWaitingForMore) {
  bool emptied = false;
  std::vector<Key> read;
  pc::HeadlessPc& pc = Run([&](pc::dos::ProcessContext& context) {
    const pc::Memory& memory = context.machine.memory();
    ScreenWriter screen(context.machine);
    read.push_back(ReadKey(context.machine));
    FlushKeys(context.machine);
    // The BIOS key buffer is empty when its head and tail meet.
    emptied = memory.Read16(pc::bda::At(pc::bda::kKeyBufferHead)) ==
              memory.Read16(pc::bda::At(pc::bda::kKeyBufferTail));
    // The texts on the screen mark how far the program has come, since a flush that waited for a
    // key would keep its text from appearing.
    screen.Write(1, 1, "flushed", 0x07);
    read.push_back(ReadKey(context.machine));
    FlushKeys(context.machine);  // nothing typed ahead: goes straight on
    screen.Write(2, 1, "empty", 0x07);
    read.push_back(ReadKey(context.machine));
    return 0;
  });
  // A key is its press code followed by the same code with bit 7 set for the release: 50h, then
  // D0h. Sent in one go, the first key ends the read and the other three are there for the flush.
  pc.Scan({0x50, 0xD0, 0x50, 0xD0, 0x1E, 0x9E, 0x50, 0xD0});  // Down, Down, a, Down at once
  EXPECT_TRUE(emptied) << "the three keys behind the first are gone";
  EXPECT_EQ(pc.Text(1, 1, 7), "flushed") << "the flush did not stop to wait for a key";
  pc.Type("x");
  EXPECT_EQ(pc.Text(2, 1, 5), "empty");
  pc.Type("y");
  EXPECT_EQ(read, (std::vector<Key>{key::kDown, Key::Character('x'), Key::Character('y')}));
  EXPECT_TRUE(pc.finished());
}

TEST_F(InputTest, CommandProcessorOnTheKeyboard) {
  std::vector<Command> commands;
  pc::HeadlessPc& pc = Run([&](pc::dos::ProcessContext& context) {
    pc::ProgramMachine& machine = context.machine;
    CommandProcessor processor(KeyTable({{key::kEsc, std::nullopt, 4},
                                         {key::kPgDn, std::nullopt, 19},
                                         {key::Ctrl('K'), key::Ctrl('B'), 81}}),
                               [&machine] { return ReadKey(machine); });
    // The beep makes an unknown key visible to the test as a 700 Hz tone.
    processor.SetUnknownKeyAction([&machine](Key) { ErrorBeep(machine); });
    // Esc now gives 200 instead of 4, and the loop below relies on that to end.
    processor.table().AddCommand(200, key::kEsc);  // rebound
    processor.table().AddCommand(201, Key::Character('p'));
    // The fed p is read before the keyboard, so its command 201 heads the list although nothing
    // has been typed.
    processor.FeedText("p");
    for (;;) {
      Command command = processor.NextCommand();
      commands.push_back(command);
      if (command == 200) return 0;
    }
  });
  // Drops what was sounded before the keys, so that the pitches counted below come from the
  // typing.
  pc.ClearTones();
  pc.Press("PgDn");
  pc.Press("Ctrl+K");
  pc.Type("b");
  pc.Type("z");  // unknown
  pc.Press("Esc");
  ASSERT_TRUE(pc.finished());
  EXPECT_EQ(commands, (std::vector<Command>{201, 19, 81, 200}));
  EXPECT_EQ(Pitches(pc), std::vector<uint32_t>{700}) << "one error beep, for z";
}

TEST_F(InputTest, ErrorBeepLastsAHundredMillisecondsOfMachineTime) {
  pc::HeadlessPc& pc = Run([](pc::dos::ProcessContext& context) {
    // Holds the beep back until the test has cleared the tones.
    ReadKey(context.machine);
    ErrorBeep(context.machine);
    ReadKey(context.machine);
    return 0;
  });
  pc.ClearTones();
  pc.Type("x");
  // A beep is two events, the start at 700 Hz and the silence that ends it; the time between them
  // is its length.
  ASSERT_EQ(pc.tones().size(), 2u);
  EXPECT_EQ(pc.tones()[0].hertz, 700u);
  EXPECT_EQ(pc.tones()[1].hertz, 0u);
  // 100 ms is two ticks; the first of them may already have begun.
  uint64_t length = pc.tones()[1].at - pc.tones()[0].at;
  EXPECT_GT(length, pc::Machine::kTickMicros);
  EXPECT_LE(length, 2 * pc::Machine::kTickMicros);
}

class MouseTest : public KitTest {
 protected:
  // Runs a loop that records mouse events until Esc.
  pc::HeadlessPc& RecordMouse() {
    return Run([this](pc::dos::ProcessContext& context) {
      Mouse mouse(context);
      mouse.InstallHandler();
      for (;;) {
        KeyOrMouse input = ReadKeyOrMouse(context.machine, &mouse);
        // Esc must be tested first: value() throws when there is no cell, so this loop takes for
        // granted that whatever else arrives has one.
        if (input.key == key::kEsc) return 0;
        events.push_back({input.key, input.cell.value()});
      }
    });
  }
  std::vector<MouseEvent> events;
};

TEST_F(MouseTest, PressDragReleaseAndTheHeldRepeatEveryTickAfterAFirstDelay) {
  pc::HeadlessPc& pc = RecordMouse();
  pc.Mouse({5, 10}, 0);  // a move without a button: nothing queued
  pc.Mouse({5, 10}, 1);  // press
  pc.Mouse({7, 13}, 1);  // drag
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].key, mouse_code::kLeftPressed);
  EXPECT_EQ(events[0].cell.column, 10);
  EXPECT_EQ(events[0].cell.row, 5);
  EXPECT_EQ(events[1].key, mouse_code::kLeftHeld);
  EXPECT_EQ(events[1].cell.column, 13);
  EXPECT_EQ(events[1].cell.row, 7);

  // Emptied before each stage, so that the counts below cover that stage alone.
  events.clear();
  pc.Wait(300);  // five ticks: a click's length, no repeat yet
  EXPECT_TRUE(events.empty()) << events.size();
  // 550 ms is ten ticks of about 55 ms. The bounds leave one either way, as the wait need not
  // begin on a tick.
  pc.Wait(550);  // about ten ticks more with the button down
  EXPECT_GE(events.size(), 9u);
  EXPECT_LE(events.size(), 11u);
  for (const MouseEvent& event : events) {
    EXPECT_EQ(event.key, mouse_code::kLeftHeld);
    EXPECT_EQ(event.cell.column, 13);
  }

  events.clear();
  // Release the left button, then press and release the right one: three events, and the 200 ms
  // after them must add none.
  pc.Mouse({7, 13}, 0);
  pc.Mouse({7, 13}, 2);
  pc.Mouse({7, 13}, 0);
  pc.Wait(200);
  EXPECT_EQ(events.size(), 3u) << "no repeat once the button is up";
  // Stops the test here if events are missing, since the lines below index the list.
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0].key, mouse_code::kLeftReleased);
  EXPECT_EQ(events[1].key, mouse_code::kRightPressed);
  EXPECT_EQ(events[2].key, mouse_code::kRightReleased);
  pc.Press("Esc");
  EXPECT_TRUE(pc.finished());
}

TEST_F(MouseTest, TheQueueHoldsEightAndAHeldButtonNeverFillsIt) {
  std::vector<MouseEvent> taken;
  pc::HeadlessPc& pc = Run([&](pc::dos::ProcessContext& context) {
    Mouse mouse(context);
    mouse.InstallHandler();
    // While the program sits in this read nothing takes mouse events out of the queue, so the
    // handler alone decides what stays in it.
    ReadKey(context.machine);  // events queue up meanwhile
    while (std::optional<MouseEvent> event = mouse.TakeEvent()) taken.push_back(*event);
    return 0;
  });
  pc.Mouse({2, 2}, 1);
  pc.Wait(300);         // held repeats: one entry, brought up to date
  pc.Mouse({2, 3}, 1);  // a drag: still that one entry
  // Five releases and presses make ten events behind the press and the held entry, twelve in all.
  // Eight fit, so the first three pairs get in, at 2 to 7, and the last two pairs are lost.
  for (int i = 0; i < 5; ++i) {
    pc.Mouse({2, 3}, 0);
    pc.Mouse({2, 3}, 1);
  }
  pc.Type("x");
  ASSERT_EQ(taken.size(), Mouse::kQueueSize);
  EXPECT_EQ(taken[0].key, mouse_code::kLeftPressed);
  EXPECT_EQ(taken[1].key, mouse_code::kLeftHeld);
  // The press and its repeats were at column 2; the drag moved the waiting entry to column 3
  // instead of adding another.
  EXPECT_EQ(taken[1].cell.column, 3);
  EXPECT_EQ(taken[2].key, mouse_code::kLeftReleased);
  EXPECT_EQ(taken[6].key, mouse_code::kLeftReleased);
  EXPECT_EQ(taken[7].key, mouse_code::kLeftPressed) << "the newest events found no room";
}

TEST_F(MouseTest, RemovingTheHandlerPutsTheTickVectorBack) {
  pc::FarPtr before{}, during{}, after{};
  Run([&](pc::dos::ProcessContext& context) {
    // Interrupt 1Ch is the one the BIOS calls on every timer tick.
    before = context.machine.GetVector(0x1C);
    {
      // The inner block ends the mouse's life before the vector is read again: its destructor has
      // to put the old one back, as nothing else here does.
      Mouse mouse(context);
      mouse.InstallHandler();
      during = context.machine.GetVector(0x1C);
    }
    after = context.machine.GetVector(0x1C);
    return 0;
  });
  EXPECT_NE(during, before);
  EXPECT_EQ(after, before);
}

TEST_F(MouseTest, NoDriverMeansNoMouseAndKeysStillWork) {
  // Must be set before Run, which builds the PC from the configuration.
  config_.pc.bios.mouse = false;
  bool present = true;
  KeyOrMouse read;
  pc::HeadlessPc& pc = Run([&](pc::dos::ProcessContext& context) {
    Mouse mouse(context);
    present = mouse.present();
    // Installing and showing without a driver must do no harm, so that the read after them still
    // gets its key.
    mouse.InstallHandler();
    mouse.Show();
    read = ReadKeyOrButton(context.machine, &mouse);
    return 0;
  });
  pc.Mouse({6, 6}, 1);
  // The click before it must not end the read: the one result is Down.
  pc.Press("Down");
  EXPECT_FALSE(present);
  EXPECT_EQ(read.key, key::kDown);
}

TEST_F(MouseTest, KeyOrButtonReadGivesButtonCodesWithThePointersCell) {
  std::vector<KeyOrMouse> reads;
  pc::HeadlessPc& pc = Run([&](pc::dos::ProcessContext& context) {
    Mouse mouse(context);
    mouse.InstallHandler();
    for (;;) {
      // Stored before the test for Esc, which is therefore the fourth read.
      reads.push_back(ReadKeyOrButton(context.machine, &mouse));
      if (reads.back().key == key::kEsc) return 0;
    }
  });
  pc.Mouse({10, 60}, 1);  // left press
  pc.Mouse({10, 60}, 0);  // the release is passed over
  pc.Mouse({23, 4}, 2);   // right press
  pc.Press("Tab");
  pc.Press("Esc");
  ASSERT_EQ(reads.size(), 4u);
  EXPECT_EQ(reads[0].key, mouse_code::kLeftPressed);
  // The cell is row first, then column, as in the call that moved the mouse.
  EXPECT_EQ(reads[0].cell, (pc::Point{10, 60}));
  EXPECT_EQ(reads[1].key, mouse_code::kRightPressed);
  EXPECT_EQ(reads[1].cell->row, 23);
  EXPECT_EQ(reads[2].key, key::kTab);
}

TEST_F(MouseTest, TextPointerShowsWhereTheMouseIsAndHidesForDrawing) {
  pc::HeadlessPc& pc = Run([](pc::dos::ProcessContext& context) {
    Mouse mouse(context);
    mouse.InstallHandler();
    // The first mask is ANDed with the cell under the pointer and the second XORed into the
    // result. With 0 nothing of the cell remains, so it shows character 04h in attribute 4Ah.
    mouse.SetTextPointer(0x0000, 0x4A04);
    mouse.Show();
    ReadKeyOrMouse(context.machine, &mouse);
    {
      PointerHidden hidden(&mouse);
      EXPECT_FALSE(mouse.shown());
    }
    EXPECT_TRUE(mouse.shown());
    ReadKey(context.machine);
    return 0;
  });
  pc.Mouse({4, 21}, 0);
  EXPECT_EQ(pc.Character(4, 21), 0x04);
  EXPECT_EQ(pc.Attribute(4, 21), 0x4A);
}

TEST_F(MouseTest, ScrollBarByMouseArrowsClickAndDrag) {
  struct Seen {
    VerticalScrollBar::Action::Kind kind;
    int32_t value;
  };
  std::vector<Seen> actions;
  pc::HeadlessPc& pc = Run([&](pc::dos::ProcessContext& context) {
    ScreenWriter screen(context.machine);
    VerticalScrollBar bar(76, 6, 22);  // 15 track rows, 7 to 21
    // The 15 track rows span 14 steps, so a row is worth 100: row 7 is 0, row 14 is 700 and row 21
    // is 1400.
    bar.SetRange(0, 1400);
    bar.Draw(screen);
    Mouse mouse(context);
    mouse.InstallHandler();
    for (;;) {
      KeyOrMouse input = ReadKeyOrMouse(context.machine, &mouse);
      if (input.key == key::kEsc) return 0;
      VerticalScrollBar::Action action = bar.OnMouse({input.key, input.cell.value()});
      // Events that mean nothing to the bar are left out, so the list's length shows that they
      // were ignored.
      if (action.kind != VerticalScrollBar::Action::Kind::kNone)
        actions.push_back({action.kind, action.value});
      // Drawn after every event, so that the test finds the slider on the screen where the last
      // one put it.
      bar.Draw(screen);
    }
  });
  EXPECT_EQ(pc.Character(6, 76), 0x18);
  EXPECT_EQ(pc.Character(7, 76), 0xB2) << "the slider at the top";
  EXPECT_EQ(pc.Character(8, 76), 0xB0);
  EXPECT_EQ(pc.Character(22, 76), 0x19);

  pc.Mouse({6, 76}, 1);  // press on the up arrow
  pc.Mouse({6, 76}, 0);
  pc.Mouse({22, 76}, 1);  // the down arrow
  pc.Mouse({22, 76}, 0);
  pc.Mouse({14, 76}, 1);  // click on track row 14: the middle
  pc.Mouse({14, 76}, 0);
  EXPECT_EQ(pc.Character(14, 76), 0xB2);
  EXPECT_EQ(pc.Character(7, 76), 0xB0);

  pc.Mouse({8, 76}, 1);  // press on row 8, then drag off the bar to row 11 and down past its end
  // Column 41 is off the bar, but a drag begun on the track goes on by its row: row 11 gives 400,
  // and row 25 is held to the track's end, 1400.
  pc.Mouse({11, 41}, 1);
  pc.Mouse({25, 41}, 1);
  EXPECT_EQ(pc.Character(21, 76), 0xB2) << "dragged to the bottom of the track";
  pc.Mouse({25, 41}, 0);
  pc.Mouse({13, 41}, 1);  // a press away from the bar does nothing
  // The button is still down from the press at column 41, so this is a drag onto the bar and not a
  // new press; it must not move the slider.
  pc.Mouse({13, 76}, 1);
  pc.Mouse({13, 76}, 0);
  pc.Press("Esc");

  ASSERT_EQ(actions.size(), 6u) << "nothing for the press away from the bar and the drag onto it";
  EXPECT_EQ(actions[0].kind, VerticalScrollBar::Action::Kind::kUp);
  EXPECT_EQ(actions[1].kind, VerticalScrollBar::Action::Kind::kDown);
  EXPECT_EQ(actions[2].kind, VerticalScrollBar::Action::Kind::kSetValue);
  EXPECT_EQ(actions[2].value, 700);
  EXPECT_EQ(actions[3].value, 100) << "row 8 is the second of 15 track rows";
  EXPECT_EQ(actions[4].value, 400);
  EXPECT_EQ(actions[5].value, 1400);
}

TEST_F(InputTest, PromptedLineEditsOnTheScreen) {
  std::vector<std::optional<std::string>> answers;
  pc::HeadlessPc& pc = Run([&](pc::dos::ProcessContext& context) {
    pc::ProgramMachine& machine = context.machine;
    ScreenWriter screen(machine);
    // The prompt is ten characters from column 13, so the text starts at column 23. With the eight
    // characters of the default behind it the cursor stands at 31.
    PromptedLine line{21, 13, "Path Name ", 0x79, 0x0F, 0x7F, 40};
    auto read = [&machine] { return ReadKey(machine); };
    auto beep = [&machine] { ErrorBeep(machine); };
    answers.push_back(EditPromptedLine(screen, line, "C:\\LMN42", read, beep));
    answers.push_back(EditPromptedLine(screen, line, "C:\\LMN42", read, beep));
    answers.push_back(EditPromptedLine(screen, line, "C:\\LMN42", read, beep));
    return 0;
  });
  EXPECT_EQ(pc.Text(21, 13, 18), "Path Name C:\\LMN42");
  EXPECT_EQ(pc.Attribute(21, 13), 0x79);
  EXPECT_EQ(pc.Attribute(21, 23), 0x0F);
  EXPECT_EQ(pc.Cursor().column, 31) << "after the last character";
  // A character typed first replaces the whole default, so the answer holds nothing of the old
  // path.
  pc.Type("D:\\GAMES\r");
  // An editing key typed first keeps the default: two Backspaces and the 7 leave C:\\LMN7, and
  // Home and Del then make it :\\LMN7.
  pc.Press("Backspace");
  pc.Press("Backspace");
  pc.Type("7");
  pc.Press("Home");
  pc.Press("Del");
  pc.Type("E\x01");  // overtype C and the backslash, the second a control character
  // Until the first key the text had attribute 0Fh; once edited it has 7Fh.
  EXPECT_EQ(pc.Attribute(21, 24), 0x7F);
  pc.Press("Enter");
  pc.Type("x");
  // Esc gives no answer at all, not the x typed so far and not the default.
  pc.Press("Esc");
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0], "D:\\GAMES");
  EXPECT_EQ(answers[1], std::string("E\x01LMN7"));
  EXPECT_EQ(answers[2], std::nullopt);
}

TEST_F(InputTest, YesNoQuestionShowsItsDefaultAndTakesEitherCase) {
  std::vector<bool> answers;
  pc::HeadlessPc& pc = Run([&](pc::dos::ProcessContext& context) {
    pc::ProgramMachine& machine = context.machine;
    ScreenWriter screen(machine);
    auto read = [&machine] { return ReadKey(machine); };
    // The same question four times with yes as the default, one for each answer expected below.
    for (int i = 0; i < 4; ++i)
      answers.push_back(AskYesNo(screen, 21, 13, "Make new path? ", 0x7E, true, read));
    return 0;
  });
  EXPECT_EQ(pc.Text(21, 13, 20), "Make new path?  [Y] ");
  EXPECT_EQ(pc.Attribute(21, 13), 0x7E);
  // The x answers nothing and the question stays, so the n behind it is the first answer.
  pc.Type("xn");
  // Enter takes the default, yes.
  pc.Type("\r");
  pc.Type("Y");
  pc.Type("N");
  EXPECT_EQ(answers, (std::vector<bool>{false, true, true, false}));
}

TEST_F(InputTest, MessageBoxWaitsForAKeyAndPutsTheScreenBack) {
  Key closed_with;
  pc::HeadlessPc& pc = Run([&](pc::dos::ProcessContext& context) {
    pc::ProgramMachine& machine = context.machine;
    ScreenWriter screen(machine);
    // Written on a row the box will use, so that the test can tell whether closing it brings the
    // old text back.
    screen.Write(12, 30, "underneath", 0x07);
    closed_with = ShowMessageBox(screen, {"Disk full", "Press a key"}, {},
                                 [&machine] { return ReadKey(machine); });
    // Keeps the program alive after the box has closed, so that the restored screen can be looked
    // at.
    ReadKey(machine);
    return 0;
  });
  EXPECT_NE(pc.Row(12).find("Disk full"), std::string::npos);
  EXPECT_NE(pc.Row(13).find("Press a key"), std::string::npos);
  pc.Type("k");
  EXPECT_EQ(closed_with, Key::Character('k'));
  EXPECT_EQ(pc.Text(12, 30, 10), "underneath");
}

}  // namespace
}  // namespace kit
