#pragma once

#include "settings_file.h"

#include <cstddef>
#include <string>
#include <string_view>

// The settings file: one line of text holding a section name in brackets and the five
// game options as key=value pairs, with an eighth key LEVL for a computer strength
// other than 1. An object lives for one operation: the constructor reads the file, or
// creates it with the built-in values when there is none (or leaves that to the write, or
// else to the object's end, when the object is made to be written); the object answers the option
// queries, can take the options of a game record (or any option source) and write them
// back. No file is kept open: a file that can be read but not written is read and used,
// and only writing it fails. Writing replaces the file whole (ReplaceFile), so it is
// never left empty or half written.
//
// A file the reader cannot understand is not a fatal error here: the object keeps the
// built-in values, IsUnreadable answers true, and WriteSettings leaves the file alone.
// The caller decides what to tell the user.
class TkvIni final : public SettingsFile {
public:
    static constexpr std::size_t SectionSize = 60; // 59 characters and the terminator

    // What the constructor does when there is no file.
    enum class WhenMissing {
        Create,      // creates it with the built-in values at once
        CreateLater, // leaves it to WriteSettings, which writes the file once with the
                     // options taken; an object that goes unwritten creates it then
    };

    // fileName null means "brelk.ini" in the current directory.
    explicit TkvIni(const char* fileName = nullptr, WhenMissing missing = WhenMissing::Create);
    ~TkvIni() override;

    TkvIni(const TkvIni&) = delete;
    TkvIni& operator=(const TkvIni&) = delete;

    // Every option and the section name to their built-in values.
    void UseDefaults();
    // The options and the strength from a game record or other source (the section name
    // stays).
    void TakeOptions(const OptionSource& options) override;
    // Reads the file into the object; false, with the built-in values kept, when the text
    // cannot be understood. Without a file it does nothing and answers true.
    bool ReadSettings();
    // Replaces the file's content with the written form. False without a file (one left
    // to be created is made here), after a failed read (the file is kept as it is for the
    // user to look at) or when writing fails.
    bool WriteSettings() override;

    // The file could not be understood when it was read.
    bool IsUnreadable() const override { return Unreadable; }
    // The file was found and read, or created (or written, when it was left to that).
    bool HasFile() const { return Found; }
    // The text WriteSettings writes.
    std::string SettingsText() const;
    // The section name, code page 1251, zero-terminated.
    const char* GetSection() const { return Section; }

    int GetHumanPlays(int index) const override { return Options.GetHumanPlays(index); }
    int GetAllowed(int index) const override { return Options.GetAllowed(index); }
    int GetFirstSide() const override { return Options.GetFirstSide(); }
    int GetWinLength() const override { return Options.GetWinLength(); }
    Strength GetLevel() const override { return Options.GetLevel(); }

private:
    // What the reader made of the pairs after the section.
    enum class ParseResult : int {
        Good = 0,
        NameNotAWord = 1,    // a key does not begin with a letter
        ValueNotANumber = 2, // a key has no value, or the value does not begin with a digit
        UnknownKey = 3,
        ValueOutOfRange = 4, // first side not 0 or 1, winning length not 5 to 16, bad strength
        NobodyPlays = 5,     // neither side is a person's
    };
    // The classes of the characters the reader tells apart.
    enum class CharKind : int { Other = 0, Blank, Equals, Letter, Digit, Open, Close };
    // The keys in the order of the written text.
    enum class Key : int { None = 0, Plr1, Plr2, Patt, Turn, Undo, Miss, Hint, Levl };

    // Reads the pairs that remain after the section.
    ParseResult ParseSettings(std::string_view text);
    static Key KeyOf(std::string_view name);
    // Letters of either case are letters; every byte below 33 or above 127 is a blank.
    static CharKind CharClass(unsigned char c);
    // Reads the text of the file (at most its first 199 characters); false, with the
    // built-in values kept, when it cannot be understood.
    bool TakeText(std::string text);
    void ReadFailed();

    char Section[SectionSize]{};
    GameOptions Options = SettingsFileDefaults;

    std::string Path;
    bool Found = false;
    bool Unreadable = false;
    bool CreateAtEnd = false; // missing, left to be created, and not written yet
};
