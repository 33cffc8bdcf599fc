#pragma once

#include "theme/app_theme.h"

#include <QColor>
#include <QHash>

namespace solmek {

// Type sizes and spacing of a markdown view. `standard` is the first value, which no caller
// passes; its sizes are still defined.
enum class MarkdownWidgetVariant { standard, compact, digest, conversation };

// Token classes of the code highlighter, each with its own colour or weight.
enum class CodeTokenClass { plain, comment, keyword, string, number, title, type, variable, meta };

// Everything a markdown section looks like for one variant in the mode in effect. Built again
// for each section: it reads the theme when it is made.
struct MarkdownStyle {
    TextStyle paragraph;
    TextStyle headings[6];
    QColor text;
    QColor link;
    int linkWeight = 500;
    int strongWeight = 700;
    TextStyle tableHeader; // the paragraph style at weight 600
    // Lists
    int listIndent = 30;
    int listItemSpacing = 12;
    // Rule
    QColor rule;
    qreal ruleWidth = 0.5;
    // Inline code
    TextStyle inlineCode;
    QColor inlineCodeFill;
    // Code blocks
    TextStyle codeBlock;
    QColor codeBlockFill;
    QColor codeBlockBorder;
    int codeBlockPadding = 12;
    int codeBlockRadius = 8;
    QHash<int, QColor> syntax; // by CodeTokenClass
    // Tables
    int cellPaddingH = 12;
    int cellPaddingV = 12;
    QColor cellLine;
    QColor headerFill;
    QColor stripe;
    QColor tableFrame;
    int tableRadius = 8;
    // Copy button of code blocks
    QColor copyIdle;
    QColor copyDone;
    QColor copyChip;
    // Special section boxes
    QColor ratingFill;
    QColor ratingBorder;
    QColor whyFill;
    QColor whyBorder;
    QColor urlBoxFill;
    QColor urlBoxBorder;
    int boxRadius = 8;
    int boxPadding = 12;
    int blockGap = 8;

    static MarkdownStyle forVariant(MarkdownWidgetVariant variant, const QWidget *widget = nullptr);
    // The family of code: "monospace", resolved to the platform's fixed-width family.
    static QFont monoFont(const TextStyle &style);
};

} // namespace solmek
