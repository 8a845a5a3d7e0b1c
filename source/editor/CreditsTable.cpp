/*
 * Builds the credits rows once, as a function-local static, and returns them by reference, so
 * every caller shares the same rows for the life of the program.
 */
#include "Credits.h"

namespace velm::thanks
{
    // The table opens with exactly one kind 4 row and closes with one kind 3 row; only those two
    // carry a subtext, and every row between them is a kind 0 header followed by kind 1 names.
    const std::vector<Credit>& creditsTable()
    {
        // UTF-8 text: \xe2\x80\x99 is the right single quotation mark, \xe2\x80\x94 the em dash.
        static const std::vector<Credit> rows {
            { 4, "For everyone who listens closely",
                 "Every master ends up in someone\xe2\x80\x99s ears. This one is for the people who listen all the way to the end." },
            { 0, "FAMILY", "" },
            { 1, "Everyone at home", "" },
            { 1, "The ones who waited for dinner", "" },
            { 1, "Everyone who put up with the same eight bars", "" },
            { 0, "FRIENDS", "" },
            { 1, "Every friend who heard a rough mix", "" },
            { 1, "The early listeners", "" },
            { 1, "Everyone who said \xe2\x80\x9cturn it up\xe2\x80\x9d", "" },
            { 0, "COMMUNITY", "" },
            { 1, "The open-source audio community", "" },
            { 1, "The JUCE community", "" },
            { 1, "Everyone who shares what they know", "" },
            { 1, "Everyone who reports a bug", "" },
            { 0, "INSPIRATION", "" },
            { 1, "The designers of the Saira and Syncopate typefaces", "" },
            { 1, "Every engineer who masters by ear", "" },
            { 1, "The records that made us start", "" },
            { 3, "Thank you for listening", "May it sound the way you hear it \xe2\x80\x94 loud or quiet." },
        };
        // The static is initialised on the first call only, and C++ makes that initialisation
        // happen once even when called from several threads.
        return rows;
    }
}
