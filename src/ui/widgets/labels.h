#pragma once
// Label helpers shared by the screens: a label that shows its text as plain
// text (never as markup from the server), and a font that draws emoji in
// colour.
#include <QFont>
#include <QLabel>
#include <QMargins>
#include <QSize>
#include <QString>

// The label every screen makes: a QLabel that remembers its height for the
// last few widths. A layout asks a wrapping label its height again and
// again while it settles (a stack of pages asks each page, shown or not),
// and each answer lays the whole text out anew; the label's text, font or
// geometry settings changing makes it measure again.
// No Q_OBJECT: it adds nothing to the meta-object, so style sheets, screen
// dumps and qobject_cast see a QLabel.
class Label : public QLabel {
public:
    using QLabel::QLabel;
    int heightForWidth(int width) const override;

private:
    // What QLabel's measure reads, besides the width asked about.
    struct Measured {
        QString text;
        QFont font;
        QMargins contents;
        QSize least, most;
        int alignment = 0, margin = 0, indent = 0, frame = 0, direction = 0, format = 0, interaction = 0, dpi = 0;
        bool wrap = false;
        bool operator==(const Measured &) const = default;
    };
    Measured measured() const;
    static constexpr int kWidths = 4;
    mutable Measured m_for;
    mutable int m_width[kWidths] = {-1, -1, -1, -1};
    mutable int m_height[kWidths] = {};
    mutable int m_next = 0;
};

// A plain-text label with an optional style sheet and object name.
QLabel *plainLabel(const QString &text, const QString &style = QString(), const QString &name = QString());
// The text in place of an empty list or tab: plain, centred, wrapped, in
// the theme's empty-state look.
QLabel *emptyStateLabel(const QString &text, const QString &name);
// What a screen shows in place of its content when its load failed: the
// failure's text (set later), centred and wrapping, in the theme's
// error-state look.
QLabel *errorStateLabel(const QString &objectName);
// A font that draws emoji in colour after the text's own family.
QFont emojiFont(const QFont &base, qreal pointSize = 0);
