#pragma once

#include <QString>

// Keeps only the characters the service allows in a user's name. The service
// may send its own list ("a-z;0-9;" style ranges, "\uXXXX" escapes allowed);
// without one, or when that list is not a usable expression, a built-in
// pattern removes emoji and other symbols.
class RegistrationNameFilter
{
public:
    RegistrationNameFilter() = delete;

    struct Result
    {
        // The text trimmed, inner runs of white space made one space.
        QString simplified;
        // `simplified` with the disallowed characters gone.
        QString allowed;
        // `simplified` with one trailing space kept when the text ended in
        // white space, so that a space typed between two words stays.
        QString whileTyping;
    };

    static Result apply(const QString& text, const QString& serverCharacters);
};
