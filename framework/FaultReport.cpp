/*
 * Builds the fault box's caption and message text.
 */
#include "FaultReport.h"

#include "WindowText.h"

std::string ApplicationTitleFromPath(std::string_view executablePath)
{
    const std::size_t slash = executablePath.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? executablePath : executablePath.substr(slash + 1);
    // C:\DIE.old.exe gives DIE here, then Die below; a name without a dot stays whole.
    name = name.substr(0, name.find('.'));
    std::string title(name);
    for (std::size_t i = 1; i < title.size(); ++i)
        title[i] = window_text::ToLower(title[i]);
    return title;
}

std::string FaultBoxText(std::string_view message)
{
    std::string text(message);
    // Unsigned, so that bytes above 127 sort after the stop; "Stop!" stays unchanged.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}
