#pragma once

#include <string>
#include <string_view>

// The texts of the fault box: its caption is the application's title, its text the fault's
// message. Texts in the window code page.

// From the executable's path: the file name cut at its first "." and in lower case after its
// first character.
std::string ApplicationTitleFromPath(std::string_view executablePath);

// A message ends with a full stop appended when its last character sorts after ".".
std::string FaultBoxText(std::string_view message);
