// A hook that restores its vector when it is on top, and stays a link when someone hooked after it.

#include "platform/dos/vector_hook.h"

#include <vector>

#include "platform/dos/tests/dos_test_fixture.h"

namespace pc::dos {
namespace {

using VectorHookTest = DosTest;

constexpr uint8_t kVector = 0x61;

TEST_F(VectorHookTest, ChainsAndRestoresTheVectorWhenNobodyHookedAfter) {
  Run([&](ProcessContext& context) {
    std::vector<std::string> calls;
    FarPtr original = Hook(context, kVector, [&](Registers&) { calls.push_back("before"); });
    FarPtr before = machine.GetVector(kVector);
    FarPtr ours{static_cast<uint16_t>(context.psp + 0x300), 0};
    // The handler has to chain through the hook, which does not exist yet while its handler is
    // being made. It reads this pointer only when it runs, so the pointer must be set before the
    // first interrupt.
    VectorHook* self = nullptr;
    VectorHook hook(context, kVector, ours, [&](Registers& regs) {
      calls.push_back("hook");
      self->Chain(regs);
    });
    self = &hook;
    EXPECT_EQ(hook.previous(), before);
    EXPECT_EQ(machine.GetVector(kVector), ours);
    Registers regs;
    machine.Int(kVector, regs);
    // The vector still holds ours, so the old address goes back and later interrupts go straight
    // to it: the first Int logs hook and before, the second only before.
    EXPECT_TRUE(hook.Remove());
    EXPECT_FALSE(hook.Remove()) << "once only";
    EXPECT_EQ(machine.GetVector(kVector), before);
    machine.Int(kVector, regs);
    EXPECT_EQ(calls, (std::vector<std::string>{"hook", "before", "before"}));
    Unhook(kVector, original);
    return 0;
  });
}

TEST_F(VectorHookTest, StaysALinkWhenSomeoneHookedAfter) {
  Run([&](ProcessContext& context) {
    std::vector<std::string> calls;
    FarPtr ours{static_cast<uint16_t>(context.psp + 0x300), 0};
    // Hooked first, so that the hook below finds this handler as its previous vector.
    FarPtr original = Hook(context, kVector, [&](Registers&) { calls.push_back("first"); });
    auto hook = std::make_unique<VectorHook>(context, kVector, ours,
                                             [&](Registers&) { calls.push_back("ours"); });
    // A later program hooks on top and chains to our address.
    FarPtr later{static_cast<uint16_t>(context.psp + 0x310), 0};
    machine.Install(later, [&](Registers& regs) {
      calls.push_back("later");
      machine.Call(ours, regs);
    });
    machine.SetVector(kVector, later);
    EXPECT_FALSE(hook->Remove());
    // The destructor calls Remove again, which returns at once because the hook is already marked
    // removed. The link left at ours holds its own copy of the old vector and outlives the object.
    hook.reset();
    EXPECT_EQ(machine.GetVector(kVector), later) << "their vector stays";
    Registers regs;
    machine.Int(kVector, regs);
    EXPECT_EQ(calls, (std::vector<std::string>{"later", "first"})) << "our code is only a link now";
    machine.SetVector(kVector, original);
    return 0;
  });
}

}  // namespace
}  // namespace pc::dos
