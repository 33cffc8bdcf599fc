#pragma once

#include "features/chat/markdown_style.h"

#include <QList>
#include <QString>

namespace solmek {

struct CodeToken {
    int start = 0;
    int length = 0;
    CodeTokenClass cls = CodeTokenClass::plain;

    bool operator==(const CodeToken &) const = default;
};

// A small lexer of our own for code blocks: comments, strings, numbers, keywords, type and
// function names of the languages an assistant writes most. An unknown or absent language
// gets the common rules (strings, numbers, both comment styles) without keywords.
class CodeHighlighter {
public:
    // Tokens of `code` other than plain text, in order, never overlapping.
    static QList<CodeToken> tokenize(const QString &code, const QString &language);
};

} // namespace solmek
