#pragma once
// A rich-text document as the runs it holds: stretches of text, each in one
// format, paragraph by paragraph.

#include <QColor>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <ostream>
#include <vector>

struct TextRun {
    QString Text;
    bool Bold = false;
    double Points = 0;
    QColor Color; // invalid: the editor's own text colour
    QStringList Families;
    bool operator==(const TextRun&) const = default;
};

inline void PrintTo(const TextRun& r, std::ostream* os)
{
    *os << '"' << r.Text.toStdString() << '"' << (r.Bold ? " bold " : " ") << r.Points << "pt "
        << (r.Color.isValid() ? r.Color.name().toStdString() : "default") << ' ' << r.Families.join(',').toStdString();
}

inline std::vector<TextRun> TextRuns(const QTextDocument& Document)
{
    std::vector<TextRun> runs;
    for (QTextBlock block = Document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            const bool colored = format.hasProperty(QTextFormat::ForegroundBrush);
            runs.push_back({fragment.fragment().text(), format.fontWeight() == QFont::Bold, format.fontPointSize(),
                            colored ? format.foreground().color() : QColor(), format.fontFamilies().toStringList()});
        }
    }
    return runs;
}
