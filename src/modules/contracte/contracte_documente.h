#pragma once
// The rules of the school's document store ("Documentele mele") that need
// no widget: the status toggle, the date-range chip's label, a stored date
// as the cards show it, the type chips on offer, the list's filters and the
// cards' subtitle lines; and the list's model.
#include "documents/word_editor.h"
#include "modules/contracte/contracte_records.h"
#include "modules/contracte/contracte_services.h"
#include "modules/contracte/lista_model.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace Contracte {

// A range of days, both ends included.
struct DayRange {
    QDate start, end;
};

// Where a stored file is copied to be edited in a word processor and read
// back: Documents/contracte_admin_edit in the home, "contracte_edit_<id>_<ms>".
WordEditor::Copies editCopies();

inline const QString statusDraft = QStringLiteral("draft");
inline const QString statusFinal = QStringLiteral("finalizat");

// "finalizat" after "draft"; "draft" after any other value.
QString nextStatus(const QString &status);
// "Interval dată" without a range; "dd.MM.yy", or two joined by " - " when they differ.
QString rangeLabel(const std::optional<DayRange> &range);
// "yyyy-MM-dd" as "dd.MM.yyyy"; a text that is no such date unchanged.
QString documentDate(const QString &stored);
// The type chips after "Toate": the kinds of the table, in its order, that
// occur in the list or are the chosen filter.
QStringList documentChips(const QList<DocumentMeu> &documents, const std::optional<QString> &selected);
// The list request: the type, the trimmed search (left out when empty) and both days of the range.
DocumenteService::Filtre documentFilters(const std::optional<QString> &tip, const QString &search,
                                         const std::optional<DayRange> &range);
// "Nr: 15 · 01.03.2026", each part only when present.
QString documentNumberLine(const DocumentMeu &d);
// "Adeverinta_15.docx · 12.0 KB" and " · din \"<template>\"" when it came from one.
QString documentFileLine(const DocumentMeu &d);

// The list of the store, as its cards draw it.
class DocumenteModel : public ListaModel<DocumentMeu> {
    Q_OBJECT
public:
    using ListaModel::ListaModel;

protected:
    QVariant cell(const DocumentMeu &d, int role) const override;
};

} // namespace Contracte
