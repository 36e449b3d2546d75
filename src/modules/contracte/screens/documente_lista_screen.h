#pragma once
// A list of letters or minutes under the dashboard's title bar: the search,
// the status chips, one card per record (its title, two lines, "Duplică",
// "Șterge ciornă" for drafts, the status label in its colour), the "+"
// button. A card (or Enter on it) opens the details; Ctrl+D duplicates,
// Delete removes a draft after a question, F5 reloads. The list reloads
// after each of these and after a saved form. A kind says what it lists.
#include "core/net/latest_request.h"
#include "modules/contracte/contracte_duplicare.h"
#include "modules/contracte/contracte_services.h"
#include "modules/contracte/documente_lista.h"

#include <QColor>
#include <QDate>
#include <QDialog>
#include <QWidget>
#include <QCoroTask>
#include <functional>

class DateField;
class MessageBar;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class FlowLayout;

namespace Contracte {

class ContracteAdminService;

// One status: its value, chip text, row label and colour.
struct StareLista {
    QString valoare, chip, eticheta;
    QColor culoare;
};

// What one kind of list is.
struct TipListaDocumente {
    QString prefix;      // object names: prefix + "Cautare", "Filtru_<v>", "Lista", "Gol", "Adauga", …
    QString hintCautare; // "Caută adresă..."
    QString gol;         // "Nicio adresă"
    QString icon;        // the card's badge
    QString tooltipAdauga;
    QList<StareLista> stari; // the chips after "Toate"
    // The records as rows; throws when the reply has the wrong shape.
    std::function<QCoro::Task<Listing<RandDocument>>(ContracteAdminService &)> incarca;
    std::function<QCoro::Task<json::object>(ContracteAdminService &, qint64)> sterge;
    QString titluStergere;                                  // "Șterge adresă"
    std::function<QString(const RandDocument &)> intrebare; // the question of the delete
    QString mesajSters;                                     // "Adresă ștearsă"
    // The duplicate dialog: title, field captions, the proposed date (empty:
    // today), a note under the date (empty: none) and the copy itself.
    QString titluDuplicare, etichetaNumar, etichetaData;
    std::function<QDate(const RandDocument &, const QDate &azi)> dataPropusa;
    std::function<QString(const RandDocument &)> nota;
    std::function<Duplicare::CopieDocument(ContracteAdminService &, const RandDocument &, const QString &numar, const QDate &data)> copie;
    // Screens over "/contracte": the details get the row's record under
    // the extra `extraRecord`; the form opens with none.
    QString cheieDetalii, cheieFormular, extraRecord;
};
TipListaDocumente listaAdrese();
// The rows of `records`, each shown by `rand`; a refusal and its message kept.
template<typename T>
Listing<RandDocument> randuriDin(const Listing<T> &records, RandDocument (*rand)(const T &))
{
    Listing<RandDocument> out;
    out.refused = records.refused;
    out.message = records.message;
    for (const T &x : records.items)
        out.items << rand(x);
    return out;
}

// The colour of a status of `tip` (grey for one it does not name).
QColor culoareStare(const TipListaDocumente &tip, const QString &status);
QString etichetaStare(const TipListaDocumente &tip, const QString &status);

// Carrying a record over: the new number (the next one), a date row whose
// calendar offers 2020 to 2040, the kind's note; "Duplică" or "Anulează".
class DuplicareDocumentDialog : public QDialog {
    Q_OBJECT
public:
    DuplicareDocumentDialog(const TipListaDocumente &tip, const RandDocument &sursa, const QDate &azi,
                            const QStringList &folosite, QWidget *parent = nullptr);
    QString numar() const;
    QDate data() const;
    DateField *campData() const { return m_data; }

private:
    QLineEdit *m_numar;
    DateField *m_data;
};

class DocumenteListScreen : public QWidget {
    Q_OBJECT
public:
    DocumenteListScreen(ContracteAdminService &admin, TipListaDocumente tip, QWidget *parent = nullptr);

    const TipListaDocumente &tip() const { return m_tip; }
    const QList<RandDocument> &toate() const { return m_toate; }
    QList<RandDocument> afisate() const;
    bool seIncarca() const { return m_loading; }
    QString filtru() const { return m_filtru; }
    void setFiltru(const QString &filtru);
    MessageBar *bar() const { return m_bar; }

    QCoro::Task<void> _incarca();
    void deschide(const RandDocument &r);
    void adauga();
    // Opens the dialog without blocking; "Duplică" runs _copiaza.
    DuplicareDocumentDialog *duplica(const RandDocument &r);
    QCoro::Task<void> _copiaza(RandDocument sursa, QString numar, QDate data);
    QCoro::Task<void> _sterge(RandDocument r);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void rebuild();
    void rebuildChips();
    QWidget *card(const RandDocument &r, int index);

    ContracteAdminService &m_admin;
    TipListaDocumente m_tip;
    QList<RandDocument> m_toate;
    bool m_loading = true;
    QString m_filtru = QStringLiteral("toate");
    QLineEdit *m_search;
    QWidget *m_chips;
    FlowLayout *m_chipsLayout;
    MessageBar *m_bar;
    QStackedWidget *m_stack;
    QLabel *m_empty;
    QVBoxLayout *m_cards;
    QPushButton *m_add;
    RequestGeneration m_loads;
};

} // namespace Contracte
