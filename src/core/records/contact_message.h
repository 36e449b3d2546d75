#pragma once
// A message to the support team (or, from the portfolio, to the teacher
// portfolio inbox): the sender's fields and an optional attachment.
#include <QString>
#include <optional>

struct ContactMessage {
    QString nume, prenume, scoala, email, mesaj;
    std::optional<QString> atasamentNume;
    std::optional<QString> atasamentBase64; // the file's bytes, base64
};
