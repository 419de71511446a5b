#pragma once
// The notepad the resident kernel pops up: the note window with its editor and the actions behind
// the function keys (save, retrieve and delete, print, help). One instance lives for the whole
// resident life, with the note, the settings and the screen save buffer.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "kit/keyboard.h"
#include "kit/line_editor.h"
#include "platform/dos/program.h"
#include "platform/machine/far_ptr.h"
#include "quickjot/colour_set.h"
#include "quickjot/keyboard_and_speaker.h"
#include "quickjot/note_buffer.h"
#include "quickjot/note_editing.h"
#include "quickjot/note_format.h"
#include "quickjot/note_window.h"
#include "quickjot/screen.h"

namespace quickjot {

// The field editor's stop keys, one mask per set (bit 10 first).
struct StopKeys {
  uint16_t movement = 0;   // Down Up Right Left End Home Shift-Tab Tab PgUp PgDn Enter
  uint16_t functions = 0;  // F1 .. F10 Esc
};

class Notepad {
 public:
  explicit Notepad(pc::dos::ProcessContext& context);

  pc::ProgramMachine& machine() { return context_.machine; }
  pc::dos::ProcessContext& context() { return context_; }
  Screen& screen() { return screen_; }
  kit::ScreenWriter& writer() { return screen_.writer(); }
  KeyboardAndSpeaker& keys() { return keys_; }
  NoteBuffer& note() { return note_; }
  NoteWindow& window() { return window_; }
  NoteSettings& settings() { return settings_; }
  ColourSet& colours() { return colours_; }
  std::string& saveDirectory() { return saveDirectory_; }

  // 43 bytes in the program's own memory where directory searches keep their state.
  void SetFindRecordAddress(pc::FarPtr at) { findRecordAddress_ = at; }

  // F10 in the editor: the kernel's unload dialog. It returns true when the notepad is gone.
  void SetUnloadDialog(std::function<bool()> dialog) { confirm_unload_ = std::move(dialog); }

  // The pop-up's body: save the screen under the window, edit, put it back.
  void RunPopup();

  // Editor (note_editor.cpp).
  void DrawNoteWindow();
  void DrawFrameAndTitles();
  void RedrawText() { editing_.RedrawText(); }
  void ClearNote() { editing_.ClearNote(); }
  void EditNote();
  void BlankTextArea(uint8_t attribute);

  // One-line field editor at the cursor (line_editor.cpp): the kit's, ended by a stop key or, with
  // edge signals, at an edge of the field.
  kit::EditEnd EditLine(std::span<char> text, int max_length, StopKeys stops, bool edge_signals,
                        int foreground, int background, int16_t& position, int16_t& insert_mode);

  // Files and dialogs (note_files.cpp, save_dialog.cpp, list_dialog.cpp).
  void LoadSettings();
  // Replaces the settings file once the new record is written whole; false when it could not be
  // (the old file stays as it was), or when the settings were never read from a file that is there.
  bool SaveSettings();
  // Replaces the note's own file, once the new version is written completely.
  bool WriteNote(const std::string& path);
  // A note written as a new numbered file: its number, and whether the settings file counts it.
  struct NewNote {
    int16_t number = 0;
    bool counted = false;
  };
  // Writes the note as a new numbered file that did not exist before, or nothing when no file
  // could be made.
  std::optional<NewNote> WriteNewNote();
  void ReadNote(const std::string& path);
  // The note as it stands is on disk (just saved or retrieved, or the empty note at the start).
  void NoteIsKept() { kept_ = FormatNote(note_); }
  // When the PC is switched off: a note with text that is not on disk as it stands is saved as a
  // new note, "Recovered: " and its description, where the F4 list shows it.
  void KeepUnsavedNote();
  void DeleteFiles(const std::string& path);
  void SaveDialog();
  void ListDialog();
  std::string NotePath(int number) const;

  // Printing and help (printing.cpp, help_screen.cpp).
  void PrintNote();
  void HelpScreen();
  void PrinterText(std::string_view text);

 private:
  class WindowTextArea : public TextArea {
   public:
    explicit WindowTextArea(Notepad& notepad) : notepad_(notepad) {}
    void ScrollUp(int row, int height) override;
    void ScrollDown(int row, int height) override;
    void ShowRow(int row, std::string_view text) override;
    void BlankFrom(int row, int index) override;
    void Beep() override { notepad_.keys_.ErrorBeep(); }
    void FlushKeys() override { kit::FlushKeys(notepad_.machine()); }

   private:
    Notepad& notepad_;
  };

  std::string SettingsPath() const;
  // Settings that could not be read at installation are read when first needed.
  void LoadSettingsIfUnread();

  pc::dos::ProcessContext& context_;
  ColourSet colours_;
  NoteWindow window_;
  NoteBuffer note_;
  NoteSettings settings_;
  // The settings came from the file, or there was none: writing them loses nothing.
  bool settings_read_ = false;
  std::string saveDirectory_;
  Screen screen_;
  KeyboardAndSpeaker keys_;
  WindowTextArea area_{*this};
  NoteEditing editing_{note_, window_, area_};
  // The screen beneath the window, in memory the notepad holds for its whole resident life.
  std::array<pc::Cell, 1200> screen_save_{};
  pc::FarPtr findRecordAddress_{};
  std::function<bool()> confirm_unload_;
  std::string kept_;  // the note as last saved or retrieved, as its file holds it
};

}  // namespace quickjot
