#pragma once
// A form field with its caption over it, as the forms and filter bars lay
// their fields out: the caption (role "fieldLabel", plain text), the field,
// and under it what the field needs (its message line, a note).
#include <QString>

class QLabel;
class QWidget;

// How the caption stands over its field; the default is the forms' own.
struct CaptionStyle {
    int spacing = 2;       // between the caption, the field and what stands under it
    bool buddy = true;     // the caption is the field's buddy (its name on the accessibility bus)
    bool name = false;     // the caption is also the field's accessible name, set on it
    bool wordWrap = false; // a long caption breaks over lines
};

// A box without margins of its own: `caption` over `field`, then `under`
// (none when null). The box is what a form lays out.
QWidget *captioned(const QString &caption, QWidget *field, QWidget *under = nullptr);
QWidget *captioned(const QString &caption, QWidget *field, const CaptionStyle &style, QWidget *under = nullptr);

// A field's message line (red, role "fieldError"), hidden until a check
// shows it.
QLabel *fieldError(const QString &text = QString());
// A grey note under a field, in smaller type, that wraps.
QLabel *fieldNote(const QString &text);
