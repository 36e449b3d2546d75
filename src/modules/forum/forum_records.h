#pragma once
// Records of the class forum: categories, topics, replies, attached files and
// the students taking part in a topic. A strict-text member that holds
// anything but text (a number, say) makes the record unreadable
// (ReplyShapeError).
#include "core/json/json_read.h"

#include <QString>
#include <optional>

namespace ForumRead {
// Absent 0; integers as they are; any other value's text as a whole decimal number, else 0.
qint64 _toInt(const json::value *v);
} // namespace ForumRead

struct ForumCategorie {
    qint64 id = 0;
    QString denumire;
    static ForumCategorie fromJson(const json::object &o);
};

struct ForumTema {
    qint64 id = 0;
    qint64 anull = 0;
    qint64 idClasa = 0;
    std::optional<QString> categorie;
    QString titlu;
    std::optional<QString> continut;
    QString autorCnp;
    QString autorNume;
    QString creatLa;
    bool fixat = false;
    bool blocat = false;
    qint64 nrRaspunsuri = 0;
    std::optional<QString> numeClasa;
    static ForumTema fromJson(const json::object &o);
};

struct ForumRaspuns {
    qint64 id = 0;
    QString autorCnp;
    QString autorNume;
    QString autorTip = QStringLiteral("elev");
    QString continut;
    QString creatLa;
    static ForumRaspuns fromJson(const json::object &o);
};

struct ForumFisier {
    qint64 id = 0;
    QString autorCnp;
    QString autorTip;
    QString numeOriginal;
    QString urlDownload;
    QString mimeType;
    qint64 dimensiune = 0;
    static ForumFisier fromJson(const json::object &o);

    // "512 B", "1.5 KB", "2.0 MB" (a decimal point, one decimal).
    QString dimensiuneText() const;
    bool estePdf() const { return mimeType == QLatin1String("application/pdf"); }
    bool esteImagine() const { return mimeType.startsWith(QLatin1String("image/")); }
};

struct ForumParticipant {
    QString elevCnp;
    QString elevNume;
    bool activ = false;
    static ForumParticipant fromJson(const json::object &o);
};
