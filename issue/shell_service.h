#pragma once
// The issue shell's resident service: a handler for interrupt 60h and the two blocks it shares
// with the programs the shell starts, all in one area of machine memory that the owner provides
// (the shell's own memory block; a test's free upper memory). Function 0 answers the shared
// block's address in ES:BX, function 2 the signature block's; every other function answers
// nothing and changes nothing.
//
// While the object lives, vector 60h points at its handler; the vector it found is put back when
// it goes (also when the owner's stack is unwound by a termination).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine/far_ptr.h"

namespace pc {
class ProgramMachine;
}

namespace issue {

// What the shell tells the started programs through the shared block.
struct ShellSettings {
  uint8_t issue_number = 0;
  uint8_t drive_mode = 0;  // 2: the issue's two disks in two drives
  uint8_t disk_swap = 0;   // 1: check which disk is inserted before reading
};

class ShellService {
 public:
  // Bytes of machine memory the service takes at its area.
  static constexpr uint16_t kAreaSize = 0x140;
  // A free area of upper memory that no DOS allocation reaches, for tests and tools that give a
  // PC a shell service without running a shell program.
  static constexpr pc::FarPtr kUpperMemoryArea{0xD000, 0x0000};

  // Sets the blocks up as a shell does before it starts its first program: signature, empty
  // title, the settings, and the linked flag clear.
  ShellService(pc::ProgramMachine& machine, pc::FarPtr area, const ShellSettings& settings);
  ~ShellService();
  ShellService(const ShellService&) = delete;
  ShellService& operator=(const ShellService&) = delete;

  // Takes the handler out of vector 60h (the vector it found is back) and puts it in again: while
  // the DOS prompt runs, what the user starts there finds no issue shell, as when started from DOS.
  void Withdraw();
  void Reinstate();

  // The title of the item the next program is started for (at most 255 characters are kept).
  void SetItemTitle(std::string_view title);

  pc::FarPtr handler() const { return area_; }
  pc::FarPtr signature_block() const;
  pc::FarPtr shared_block() const;
  pc::FarPtr item_title() const;
  // How often a function has been asked for, since the service started.
  int calls(uint8_t function) const {
    return function == 0 ? shared_calls_ : function == 2 ? signature_calls_ : 0;
  }

 private:
  pc::ProgramMachine& machine_;
  pc::FarPtr area_;
  pc::FarPtr previous_vector_;
  int shared_calls_ = 0;
  int signature_calls_ = 0;
};

}  // namespace issue
