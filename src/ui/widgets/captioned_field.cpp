/*
 * Stacks a caption, its field and an optional third widget in a new box that becomes their parent,
 * the shorter overload only supplying the default style, and makes the small labels that go under
 * a field.
 */
#include "ui/widgets/captioned_field.h"

#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/layouts.h"

#include <QLabel>
#include <QVBoxLayout>

QWidget *captioned(const QString &caption, QWidget *field, QWidget *under)
{
    return captioned(caption, field, CaptionStyle{}, under);
}

QWidget *captioned(const QString &caption, QWidget *field, const CaptionStyle &style, QWidget *under)
{
    auto *box = new QWidget;
    auto *l = Layouts::vbox(box, {0, 0, 0, 0}, style.spacing);
    QLabel *c = plainLabel(caption);
    AppTheme::setRole(c, "fieldLabel");
    if (style.wordWrap)
        c->setWordWrap(true);
    if (style.buddy)
        c->setBuddy(field);
    if (style.name)
        field->setAccessibleName(caption);
    l->addWidget(c);
    l->addWidget(field);
    if (under)
        l->addWidget(under);
    return box;
}

QLabel *fieldError(const QString &text)
{
    auto *e = new Label(text);
    AppTheme::setRole(e, "fieldError");
    // Hidden explicitly, so that showing the form later does not show the line with it.
    e->hide();
    return e;
}

QLabel *fieldNote(const QString &text)
{
    QLabel *n = plainLabel(text, AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 9pt;")));
    n->setWordWrap(true);
    return n;
}
