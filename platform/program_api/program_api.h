#pragma once
// Everything program code may use of the PC, in one header: the program and machine interfaces,
// the DOS and BIOS call wrappers, vector hooks, memory and far pointers, code page 437 and what
// every PC shares. A library built with lumenary_program() sees these headers and no other
// platform header (cmake/program_code.cmake reads this list), and may call only what the library
// pc_program_api defines, besides the kit, the shared units and its own program (the boundary
// test).

#include "platform/bios/bios_calls.h"
#include "platform/bios/bios_data_area.h"
#include "platform/dos/console_key.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/program.h"
#include "platform/dos/vector_hook.h"
#include "platform/knowledge/civil_date.h"
#include "platform/knowledge/code_page_437.h"
#include "platform/knowledge/code_page_437_capitals.h"
#include "platform/knowledge/dos_layouts.h"
#include "platform/knowledge/ports.h"
#include "platform/knowledge/screen_point.h"
#include "platform/knowledge/video_memory.h"
#include "platform/machine/display.h"
#include "platform/machine/far_ptr.h"
#include "platform/machine/memory.h"
#include "platform/machine/program_machine.h"
#include "platform/machine/registers.h"
