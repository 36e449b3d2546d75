#pragma once
// The forum's rules that need no screen: the order of the topic list, the
// date text, the grouping of a thread's contributions by author, the file
// size limit, the students that may still join a topic, and the double-tap
// zoom of the image viewer. Kept here so they are tested headless and
// measured on large threads.
#include "modules/forum/forum_records.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QTransform>
#include <optional>

namespace Forum {

// Pinned topics first, then `creat_la` descending (text order); stable.
void sortTeme(QList<ForumTema> &teme);

// "15.01.2024 09:05" for an ISO date-time (a blank may stand for "T", a bare
// date is midnight); a time with a UTC offset is shown in local time. A text
// that does not read as one comes back unchanged.
QString formatData(const QString &text);

// One author's contributions in a thread.
struct GrupAutor {
    QString cnp;
    QString nume;
    QString tip; // "cadru" for a teacher
    QList<ForumRaspuns> raspunsuri;
    QList<ForumFisier> fisiere;
};

struct Grupare {
    QList<ForumFisier> fisiereTema; // the topic author's own topic files
    QList<GrupAutor> grupuri;       // sorted by lower-cased name, stable
};

Grupare grupeaza(const ForumTema &tema, const QList<ForumRaspuns> &raspunsuri, const QList<ForumFisier> &fisiereTema,
                 const QList<ForumFisier> &fisiereRaspunsuri);

// "Contribuții (N autor)" / "Contribuții (N autori)".
QString titluContributii(qsizetype grupuri);

// The largest attachment, 1.5 MB.
inline constexpr qint64 maxFisier = 1572864;
// None when `size` may be sent; otherwise the refusal shown.
std::optional<QString> refuzMarime(qint64 size);

// The class's students not yet taking part (by CNP), in the server's order;
// a student without a CNP is left out, since the server could not tell him
// apart. Each is {cnp, nume}.
struct ElevClasa {
    QString cnp;
    QString nume;
};
QList<ElevClasa> eleviDeAdaugat(const json::array &elevi, const QList<ForumParticipant> &participanti);

// The image viewer's double tap: from the fitted view (identity), zoom 2.5
// times keeping `point` in place; from anything else, back to the fitted view.
QTransform doubleTapTarget(const QTransform &current, const QPointF &point);
// The transform `t` kept within scale 1..5 and with the picture covering the
// view (no gap beside a zoomed picture): `view` is the fitted area's size.
QTransform clampTransform(const QTransform &t, const QSizeF &view, qreal maxScale = 5.0);
// Ease-out cubic interpolation between two transforms at `progress` 0..1.
QTransform interpolate(const QTransform &from, const QTransform &to, qreal progress);

} // namespace Forum
