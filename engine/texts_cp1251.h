#pragma once

// Texts that the engine and the files keep as code page 1251 bytes. They are converted
// to Unicode only where they reach the screen.

// "Неизвестный": the name of a player who has not typed one.
inline constexpr char UnknownPlayerName[] = "\xCD\xE5\xE8\xE7\xE2\xE5\xF1\xF2\xED\xFB\xE9";
// "\"КРЕСТИКИ\"", "\"НОЛИКИ\"" and "\"ПРОБЕЛ\"": the side a result was won with.
inline constexpr char CrossesSideText[] = "\"\xCA\xD0\xC5\xD1\xD2\xC8\xCA\xC8\"";
inline constexpr char NoughtsSideText[] = "\"\xCD\xCE\xCB\xC8\xCA\xC8\"";
inline constexpr char NoSideText[] = "\"\xCF\xD0\xCE\xC1\xC5\xCB\"";
// "Ставорин 1.0": the section name of a new settings file.
inline constexpr char DefaultSectionName[] = "\xD1\xF2\xE0\xE2\xEE\xF0\xE8\xED 1.0";
