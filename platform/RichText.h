#pragma once
// A reader of the rich-text markup the guide's documents are written in: the
// font and colour tables, bold, colour and size, paragraphs, the em dash,
// groups and escaped characters. Other control words are skipped, as readers
// of the markup do, and a group marked \* is left out whole. Broken markup
// (unbalanced braces, a control word cut off, numbers too big, any nesting)
// reads to its end without harm.

#include <QString>

class QTextDocument;

// Replaces the content of Document with what Markup describes.
void ReadRichText(const QString& Markup, QTextDocument& Document);
