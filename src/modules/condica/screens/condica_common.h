#pragma once
// What the register's screens share: going back, the note on a document
// that was written but did not open, and a few controls of their own look.
#include "documents/server_document_file.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <optional>

class MessageBar;
class QColor;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QWidget;

namespace CondicaUi {
// Back to the previous screen, or to the main menu when there is none.
void inapoi();
// Names the register's help page as `screen`'s (F1).
void paginaAjutor(QWidget *screen);
// "PDF generat (12 KB). Deschideți manual: <path>".
QString deschidetiManual(const ServerDocument::Saved &saved);
// Writes and opens a document whose bytes were checked: what was saved,
// or (none saved) the reason the file could not be written.
struct Salvare {
    std::optional<ServerDocument::Saved> saved;
    QString failure;
};
QCoro::Task<Salvare> salveazaSiDeschide(QString name, QByteArray bytes);
// The body of a screen that loads: page 0 a centred spinner, page 1 the
// failure text centred in dark red (`*error`, named `errorName`); the
// screen adds its content as page 2.
QStackedWidget *corpCuIncarcare(const QString &errorName, QLabel **error);
// Makes `card` (already named) a white card with a thin border; gives its
// row, which opens with the 24 px `icon`.
QHBoxLayout *cardCuIcon(QFrame *card, const QString &icon, const QColor &color, int rightMargin);
// A card's or a header's small icon action, reachable with Tab.
QToolButton *butonIcon(const QString &icon, const QColor &color, const QString &tip, const QString &name);
// The round floating button of a list screen, a child of `screen` laid
// over its content; aseazaPlutitor keeps it in the bottom right corner,
// above the screen's message bar while one shows.
QPushButton *butonPlutitor(QWidget *screen, const QString &icon, const QString &text, const QString &name);
void aseazaPlutitor(QPushButton *fab, QWidget *screen, MessageBar *bar);
} // namespace CondicaUi
