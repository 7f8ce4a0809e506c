#pragma once

// The words drawn on the main window's picture buttons. The characters name the buttons by
// these words ("click on the I didn't hear you button", "press start"), so the pictures must
// show them; the artwork generator draws them from here and the buttons show them as tooltips.
namespace wl::buttonwords
{

struct PictureWords {
    const char *picture; // the file under images/, without ".gif"
    const char *words;
};

inline constexpr PictureWords kPictures[] = {
    {"continue", "Continue"}, {"new", "New Week"}, {"test", "Start Test"},
    {"enter", "Next Word"},   {"start", "Start"},  {"hear", "I Didn't Hear You"},
    {"finish", "Finished"},
};

// The words of a picture ("hear" or "hear.gif"), or nullptr when it shows none.
constexpr const char *wordsOf(const char *picture)
{
    for (const PictureWords &p : kPictures) {
        const char *a = p.picture;
        const char *b = picture;
        while (*a && *a == *b) {
            ++a;
            ++b;
        }
        if (!*a && (!*b || *b == '.'))
            return p.words;
    }
    return nullptr;
}

} // namespace wl::buttonwords
