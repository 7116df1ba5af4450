#pragma once

#include <string>

// Interface languages by their Windows locale id, as the "LCID" setting stores them.
inline constexpr int kLanguageEnglish = 1033;
inline constexpr int kLanguageChinese = 2052;

// The process-wide interface language that GetText follows. It starts as Chinese until
// start-up has chosen one; any value is accepted, and every value but 2052 means English.
void SetUiLanguage(int lcid);
int UiLanguage();

// The text of id in the current interface language (UTF-8); an id the table does not
// hold gives the empty string.
std::string GetText(int id);

// The text of id in the given language, whatever the interface shows (names typed on a
// command line are matched against the English texts).
std::string GetTextIn(int lcid, int id);
