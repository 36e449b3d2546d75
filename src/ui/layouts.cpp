/*
 * Builds Qt layouts and two small widgets with their settings already applied. The vbox, hbox and
 * grid overloads all go through one template, box, which sets just the values it was given.
 * Nothing is kept between calls, so what a call returns belongs to its parent or to the caller.
 */
#include "ui/layouts.h"

#include "ui/theme.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <optional>

namespace Layouts {

namespace {

// An empty optional is not zero: std::nullopt leaves the style's value alone, while 0 really sets
// a gap of 0. A parent without a layout takes the new one as its own.
template<typename L>
L *box(QWidget *parent, std::optional<QMargins> margins, std::optional<int> spacing)
{
    auto *l = new L(parent);
    if (margins)
        l->setContentsMargins(*margins);
    if (spacing)
        l->setSpacing(*spacing);
    return l;
}

} // namespace

QVBoxLayout *vbox(QWidget *parent, const QMargins &margins, int spacing)
{
    return box<QVBoxLayout>(parent, margins, spacing);
}

QVBoxLayout *vbox(QWidget *parent, const QMargins &margins) { return box<QVBoxLayout>(parent, margins, std::nullopt); }

QVBoxLayout *vbox(QWidget *parent, int spacing) { return box<QVBoxLayout>(parent, std::nullopt, spacing); }

QHBoxLayout *hbox(QWidget *parent, const QMargins &margins, int spacing)
{
    return box<QHBoxLayout>(parent, margins, spacing);
}

QHBoxLayout *hbox(QWidget *parent, const QMargins &margins) { return box<QHBoxLayout>(parent, margins, std::nullopt); }

QHBoxLayout *hbox(QWidget *parent, int spacing) { return box<QHBoxLayout>(parent, std::nullopt, spacing); }

QGridLayout *grid(QWidget *parent, const QMargins &margins, int spacing)
{
    return box<QGridLayout>(parent, margins, spacing);
}

QGridLayout *grid(QWidget *parent, const QMargins &margins) { return box<QGridLayout>(parent, margins, std::nullopt); }

QGridLayout *grid(QWidget *parent, int spacing) { return box<QGridLayout>(parent, std::nullopt, spacing); }

QScrollArea *scrollArea(QWidget *parent)
{
    auto *s = new QScrollArea(parent);
    s->setWidgetResizable(true);
    s->setFrameShape(QFrame::NoFrame);
    return s;
}

// Made without a parent, so the caller owns it until it is placed in a widget's layout.
QFrame *divider()
{
    auto *f = new QFrame;
    f->setFrameShape(QFrame::HLine);
    AppTheme::setRole(f, "divider");
    return f;
}

} // namespace Layouts
