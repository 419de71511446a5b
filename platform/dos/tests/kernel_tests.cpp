// The kernel's data segment as resident programs search it, memory blocks, date and time, and the
// extended error record.

#include <optional>

#include "platform/bios/bios_calls.h"
#include "platform/dos/tests/dos_test_fixture.h"

namespace pc::dos {
namespace {

// Tests the kernel services that resident programs lean on. Programs run through the fixture's Run
// and make DOS calls, and the tests compare the answers with the machine's raw memory, its vectors
// and its clock. The pattern search reads the kernel's segment byte by byte, starting from the
// InDOS address that DOS reports, and returns the two offsets it finds here. Tests that damage or
// change shared state, such as a memory control block or the break flag, put it back before the
// program ends.
struct FoundPattern {
  uint16_t critical_error_offset;
  uint16_t stack_top;
};

// The search a resident program of the time makes in the InDOS segment.
std::optional<FoundPattern> SearchCriticalErrorTest(const Memory& memory, FarPtr in_dos) {
  // The pattern is two instructions. 80 3E is a compare of a byte in memory with a constant, its
  // address in the word at +2; BC at +7 loads SP with the word at +8. The bytes at +4 to +6 are
  // not looked at, so the constant and the code between may vary. The first match wins.
  for (uint16_t at = 0; at < 8192; ++at) {
    FarPtr here{in_dos.segment, at};
    if (memory.Read8(here) == 0x80 && memory.Read8(here + 1) == 0x3E &&
        memory.Read8(here + 7) == 0xBC) {
      return FoundPattern{memory.Read16(here + 2), memory.Read16(here + 8)};
    }
  }
  return std::nullopt;
}

class KernelTest : public DosTest {};

TEST_F(KernelTest, CriticalErrorByteIsFoundByItsInstructionPatternInTheInDosSegment) {
  FarPtr in_dos{};
  std::optional<uint8_t> flag_during_int24;
  Run([&](ProcessContext& context) {
    in_dos = InDosAddress(context);
    auto found = SearchCriticalErrorTest(machine.memory(), in_dos);
    EXPECT_TRUE(found.has_value());
    // ASSERT macros return without a value, which a lambda that returns an int cannot do, so the
    // test leaves by hand before found is dereferenced.
    if (!found) return 1;
    Hook(context, 0x24, [&, found](Registers& regs) {
      // The byte is read inside the handler because it has to be nonzero while a critical error is
      // being handled.
      flag_during_int24 =
          machine.memory().Read8(FarPtr{in_dos.segment, found->critical_error_offset});
      // Answer 3 tells DOS to fail the call, so Create returns with an error and the program goes
      // on.
      regs.set_al(3);
    });
    Create(context, "A:\\X.TXT");
    EXPECT_GE(found->stack_top, 128) << "DOS's stack area lies below its top";
    return 0;
  });
  EXPECT_EQ(in_dos, dos->in_dos_address());
  // If int 24h was never raised the optional is still empty, and this stops the test before the
  // value is used.
  ASSERT_TRUE(flag_during_int24.has_value());
  EXPECT_NE(*flag_during_int24, 0);
}

class KernelWithoutPatternTest : public DosTest {
 protected:
  // With false the fixture starts a kernel whose InDOS segment lacks the pattern.
  KernelWithoutPatternTest() : DosTest(false) {}
};

TEST_F(KernelWithoutPatternTest, SearchFindsNothing) {
  Run([&](ProcessContext& context) {
    EXPECT_FALSE(SearchCriticalErrorTest(machine.memory(), InDosAddress(context)).has_value());
    return 0;
  });
}

TEST_F(KernelTest, MemoryBlocksFirstFitAndErrors) {
  Run([&](ProcessContext& context) {
    auto first = Allocate(context, 0x100);
    auto second = Allocate(context, 0x100);
    EXPECT_TRUE(first.ok() && second.ok());
    // Sizes are in paragraphs. Each block has a control block of one paragraph before it, so the
    // distance is 0x100 + 1.
    EXPECT_EQ(second.value, first.value + 0x101) << "the next block follows its control block";
    // The control block sits one segment below the block, and the word at offset 1 in it is the
    // PSP of the owner.
    EXPECT_EQ(machine.memory().Read16(FarPtr{static_cast<uint16_t>(first.value - 1), 1}),
              context.psp)
        << "owned by the caller";

    auto too_big = Allocate(context, 0xFFFF);
    EXPECT_EQ(too_big.error, error::kNotEnoughMemory);
    // On this error the value is not a segment but the size of the largest free block.
    uint16_t largest = too_big.value;
    EXPECT_GT(largest, 0x1000);
    auto all = Allocate(context, largest);
    EXPECT_TRUE(all.ok()) << "the reported largest block can be had";
    // This memory must be free again, since the resize of the second block below grows into it.
    EXPECT_TRUE(Free(context, all.value).ok());

    EXPECT_TRUE(Free(context, first.value).ok());
    // The freed hole of 0x100 paragraphs is the lowest that can hold 0x80, so the new block starts
    // at the same segment.
    EXPECT_EQ(Allocate(context, 0x80).value, first.value) << "the first block that fits";
    EXPECT_EQ(Free(context, 0x1234).error, error::kInvalidBlock);

    EXPECT_TRUE(Resize(context, second.value, 0x40).ok());
    EXPECT_TRUE(Resize(context, second.value, 0x200).ok()) << "grows into the free memory after it";
    auto grown_too_far = Resize(context, second.value, 0xFFFF);
    EXPECT_EQ(grown_too_far.error, error::kNotEnoughMemory);
    // The size reported as possible counts the block itself as well as the free memory after it,
    // so it cannot be below the current 0x200.
    EXPECT_GE(grown_too_far.value, 0x200);

    // A damaged control block breaks the chain.
    machine.memory().Write8(FarPtr{static_cast<uint16_t>(second.value - 1), 0}, 'X');
    EXPECT_EQ(Allocate(context, 0x10).error, error::kMemoryChainDamaged);
    // The first block lies before the damage, yet resizing it fails too: the error concerns the
    // chain, not the block asked for.
    EXPECT_EQ(Resize(context, first.value, 0x10).error, error::kMemoryChainDamaged);
    // The mark has to be whole again before the program ends, since its blocks are then freed
    // through the chain.
    machine.memory().Write8(FarPtr{static_cast<uint16_t>(second.value - 1), 0}, 'M');
    return 0;
  });
}

TEST_F(KernelTest, ProgramBlocksAreFreedWhenTheProgramEnds) {
  uint16_t block = 0;
  AddProgram("CHILD.EXE", [&](ProcessContext& context) {
    block = Allocate(context, 0x100).value;
    return 0;
  });
  Run([&](ProcessContext& context) {
    Exec(context, "CHILD.EXE", "");
    // Owner 0 marks a free block. The child returned without freeing it, so ending the program did
    // so.
    EXPECT_EQ(machine.memory().Read16(FarPtr{static_cast<uint16_t>(block - 1), 1}), 0);
    return 0;
  });
}

TEST_F(KernelTest, DateAndTimeMoveTheClockOffset) {
  Run([&](ProcessContext& context) {
    Date start = GetDate(context);
    EXPECT_EQ(start.year, 1992);
    EXPECT_EQ(start.month, 2);
    EXPECT_EQ(start.day, 12);
    EXPECT_EQ(start.weekday, 3) << "a Wednesday";
    EXPECT_TRUE(SetDate(context, {1992, 12, 25}));
    Date set = GetDate(context);
    EXPECT_EQ(set.month, 12);
    EXPECT_EQ(set.day, 25);
    // Weekdays count from Sunday as 0: 25 December 1992 was a Friday.
    EXPECT_EQ(set.weekday, 5);
    struct Case {
      Date date;
    } refused[] = {
        {{1992, 2, 30}}, {{1979, 12, 31}}, {{2100, 1, 1}}, {{1992, 13, 1}}, {{1992, 4, 0}}};
    // Refused are a day missing even in a leap year, the years on either side of the range 1980 to
    // 2099, a month past 12 and day 0.
    for (const Case& c : refused)
      EXPECT_FALSE(SetDate(context, c.date)) << c.date.year << "-" << int{c.date.month};
    EXPECT_TRUE(SetDate(context, {1992, 2, 29})) << "a leap year";
    EXPECT_EQ(GetDate(context).day, 29);

    EXPECT_TRUE(SetTime(context, {12, 30, 0, 0}));
    Time time = GetTime(context);
    EXPECT_EQ(time.hour, 12);
    EXPECT_EQ(time.minute, 30);
    EXPECT_EQ(time.second, 0);
    // The timer counts 1193182 / 65536, about 18.2 ticks a second, from midnight. 12:30 is 45000
    // seconds, which gives 819293 whole ticks. The product is formed in 64 bits before the
    // division, since it does not fit in 32.
    EXPECT_EQ(bios::TickCount(machine), uint64_t{12 * 3600 + 30 * 60} * 1193182 / 65536)
        << "the tick count follows the time that was set";
    EXPECT_FALSE(SetTime(context, {24, 0, 0, 0}));
    EXPECT_FALSE(SetTime(context, {12, 60, 0, 0}));
    EXPECT_FALSE(SetTime(context, {12, 0, 60, 0}));
    // The three refused times above must not have changed the clock in part.
    EXPECT_EQ(GetTime(context).hour, 12);
    EXPECT_EQ(GetDate(context).day, 29) << "setting the time keeps the date";
    return 0;
  });
  // 12 Feb 1992 10:00 to 29 Feb 1992 12:30: 17 days, 2.5 hours.
  EXPECT_EQ(machine.clock_offset(), 17 * 86400 + 2 * 3600 + 1800);
}

TEST_F(KernelTest, ExtendedErrorIsKeptAndCanBeRestored) {
  Run([&](ProcessContext& context) {
    Open(context, "NOFILE.TXT");
    ExtendedErrorRecord saved = ExtendedError(context);
    EXPECT_EQ(saved.error(), error::kFileNotFound);
    EXPECT_EQ(saved.error_class(), 8) << "not found";
    EXPECT_EQ(saved.locus(), 2) << "a block device";
    EXPECT_TRUE(Open(context, "CON").ok());
    EXPECT_EQ(ExtendedError(context).error(), error::kFileNotFound) << "a success leaves it";
    Allocate(context, 0xFFFF);
    EXPECT_EQ(ExtendedError(context).error(), error::kNotEnoughMemory);
    SetExtendedError(context, saved);
    ExtendedErrorRecord restored = ExtendedError(context);
    EXPECT_EQ(restored.ax, saved.ax);
    EXPECT_EQ(restored.bx, saved.bx);
    // Only the high byte of CX is compared, where the locus is returned.
    EXPECT_EQ(restored.cx >> 8, saved.cx >> 8);
    return 0;
  });
}

TEST_F(KernelTest, BreakStateAndVectors) {
  Run([&](ProcessContext& context) {
    EXPECT_FALSE(BreakState(context));
    SetBreakState(context, true);
    EXPECT_TRUE(BreakState(context));
    SetBreakState(context, false);
    SetVector(context, 0x61, {0x1234, 0x5678});
    EXPECT_EQ(GetVector(context, 0x61), (FarPtr{0x1234, 0x5678}));
    // The vector set through DOS is the one the machine itself uses, not a copy kept by the
    // kernel.
    EXPECT_EQ(machine.GetVector(0x61), (FarPtr{0x1234, 0x5678}));
    return 0;
  });
}

TEST_F(KernelTest, VectorsNeitherBiosNorDosUsesAreZero) {
  Run([&](ProcessContext& context) {
    // Resident programs take a zero vector as a free one, so these must not point at a default
    // handler.
    for (int vector : {0x30, 0x3F, 0x60, 0x63, 0x67, 0x80, 0xF0, 0xFF}) {
      EXPECT_EQ(GetVector(context, static_cast<uint8_t>(vector)), FarPtr{}) << std::hex << vector;
    }
    for (int vector : {0x00, 0x10, 0x1C, 0x1F, 0x20, 0x29, 0x2A, 0x2E, 0x2F}) {
      Registers regs;
      EXPECT_NE(GetVector(context, static_cast<uint8_t>(vector)), FarPtr{}) << std::hex << vector;
      // Int 20h ends the calling program, so it is checked for a vector but not called. The others
      // must return harmlessly even when called with fresh registers.
      EXPECT_NO_THROW(if (vector != 0x20) machine.Int(static_cast<uint8_t>(vector), regs))
          << std::hex << vector;
    }
    return 0;
  });
}

TEST_F(KernelTest, DirectConsoleInputDoesNotWait) {
  Run([&](ProcessContext& context) {
    EXPECT_FALSE(DirectConsoleInput(context).has_value());
    EXPECT_FALSE(CharacterWaiting(context));
    TypeText("q");
    // The call does not wait, so the typed key must have reached the machine before it is made.
    LetMachineTakeInput();
    EXPECT_EQ(DirectConsoleInput(context), std::optional<uint8_t>('q'));
    Press(0x3B);  // F1: an extended key comes as 0, then its scan code
    LetMachineTakeInput();
    EXPECT_EQ(DirectConsoleInput(context), std::optional<uint8_t>(0));
    // The scan code is already pending after the 0, so no more input has to be taken in between.
    EXPECT_EQ(DirectConsoleInput(context), std::optional<uint8_t>(0x3B));
    return 0;
  });
}

}  // namespace
}  // namespace pc::dos
