#pragma once

#include "option_source.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

class TkvDat;

// The settings file: one line of text holding a section name in brackets and the five
// game options as key=value pairs. An object lives for one operation: the constructor
// opens the file and reads it, or creates it with the built-in values when there is none;
// the object answers the four option queries, can take the options from a game record
// and write them back; the destructor closes the file.
//
// A file the reader cannot understand is not a fatal error here: the object keeps the
// built-in values, IsUnreadable answers true, and WriteSettings leaves the file alone.
// The caller decides what to tell the user.
class TkvIni : public OptionSource {
public:
    static constexpr std::size_t SectionSize = 60; // 59 characters and the terminator

    // fileName null means "brelk.ini" in the current directory.
    explicit TkvIni(const char* fileName = nullptr);
    ~TkvIni() override;

    TkvIni(const TkvIni&) = delete;
    TkvIni& operator=(const TkvIni&) = delete;

    // Every option and the section name to their built-in values.
    void UseDefaults();
    // The five options from the game record (the section name stays); null gives the
    // built-in values.
    void TakeOptions(const TkvDat* game);
    // Reads the file into the object; false, with the built-in values kept, when the text
    // cannot be understood. Without a file it does nothing and answers true.
    bool ReadSettings();
    // Replaces the file's content with the written form. False without a file, after a
    // failed read (the file is kept as it is for the user to look at) or when writing fails.
    bool WriteSettings();

    // The file could not be understood when it was read.
    bool IsUnreadable() const { return Unreadable; }
    // The file is open: it was found or created.
    bool HasFile() const { return File.is_open(); }
    // The text WriteSettings writes.
    std::string SettingsText() const;
    // The section name, code page 1251, zero-terminated.
    const char* GetSection() const { return Section; }

    int GetHumanPlays(int index) const override;
    int GetAllowed(int index) const override;
    int GetFirstSide() const override { return FirstSide; }
    int GetWinLength() const override { return WinLength; }

private:
    // Reads the pairs that remain after the section; 0 when they are good.
    int ParseSettings(std::string_view text);
    // 1 to 7 for PLR1, PLR2, PATT, TURN, UNDO, MISS, HINT; 0 for anything else.
    static int KeyIndex(std::string_view name);
    // 1 blank, 2 '=', 3 letter (either case), 4 digit, 5 '[', 6 ']', 0 anything else.
    static int CharClass(unsigned char c);
    void ReadFailed();

    char Section[SectionSize]{};
    std::int8_t FirstSide = 0;
    std::int8_t WinLength = 5;
    std::uint8_t Allowed[3]{};
    std::uint8_t HumanPlays[2]{};

    std::string Path;
    std::fstream File;
    bool Unreadable = false;
};
