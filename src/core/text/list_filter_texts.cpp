#include "core/text/list_filter_texts.h"

#include <algorithm>

void ListFilterTexts::reserve(qsizetype rows, qsizetype charsPerRow)
{
    m_rowStart.reserve(rows);
    m_fieldEnd.reserve(rows * 4);
    m_fieldRow.reserve(rows * 4);
    m_text.reserve(rows * charsPerRow);
}

void ListFilterTexts::beginRow() { m_rowStart.append(m_fieldEnd.size()); }

void ListFilterTexts::addLower(QStringView field)
{
    // Lowered here a character at a time, as toLower does, except where a
    // character lowers to two (U+0130) or is half of a pair: that field goes
    // through toLower itself.
    const bool simple = std::all_of(field.begin(), field.end(),
                                    [](QChar c) { return !c.isSurrogate() && c.unicode() != 0x0130; });
    if (simple) {
        const qsizetype at = m_text.size();
        m_text.resize(at + field.size());
        QChar *p = m_text.data() + at;
        for (QChar c : field)
            *p++ = c.unicode() < 0x80 ? QChar(c.unicode() >= u'A' && c.unicode() <= u'Z' ? c.unicode() + 32 : c.unicode())
                                      : c.toLower();
    } else {
        m_text.append(field.toString().toLower());
    }
    m_fieldEnd.append(m_text.size());
    m_fieldRow.append(int(m_rowStart.size() - 1));
}

void ListFilterTexts::addAsIs(QStringView field)
{
    m_text.append(field);
    m_fieldEnd.append(m_text.size());
    m_fieldRow.append(int(m_rowStart.size() - 1));
}

QList<bool> ListFilterTexts::matching(QStringView needle) const
{
    QList<bool> out(m_rowStart.size(), needle.isEmpty());
    if (needle.isEmpty())
        return out;
    const QStringView text(m_text);
    qsizetype from = 0;
    while (from <= text.size() - needle.size()) {
        const qsizetype hit = text.indexOf(needle, from);
        if (hit < 0)
            break;
        // The field the hit starts in: the first that ends after it.
        const auto f = qsizetype(std::upper_bound(m_fieldEnd.begin(), m_fieldEnd.end(), hit) - m_fieldEnd.begin());
        if (hit + needle.size() > m_fieldEnd.at(f)) {
            from = hit + 1; // across two fields: not a match
            continue;
        }
        const int row = m_fieldRow.at(f);
        out[row] = true;
        // The rest of a row that matched need not be read.
        const qsizetype next = row + 1 < m_rowStart.size() ? m_rowStart.at(row + 1) : m_fieldEnd.size();
        from = m_fieldEnd.at(next - 1);
    }
    return out;
}
