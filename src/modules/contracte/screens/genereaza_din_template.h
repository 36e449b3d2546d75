#pragma once
// A document from a template of the own library: the client picker, the
// dialog "Generează document din template" (automatic values shown, the
// rest typed, the client's data poured into the typed fields, the
// document's title, date and remarks) and the flow around it: download,
// school values, upload to the document store and the copy opened in a
// word processor.
#include "modules/contracte/contracte_generare.h"
#include "modules/contracte/contracte_records.h"

#include <QDialog>
#include <QMap>
#include <QCoroTask>
#include <optional>

class AppContext;
class DateField;
class MessageBar;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace Contracte {

class ContracteAdminService;

// "Selectează cadru / client": a search, the kind chips and the list. Shown
// with open(); a row's click or Enter closes it with that client.
class ClientPickerDialog : public QDialog {
    Q_OBJECT
public:
    ClientPickerDialog(QList<Client> clienti, QWidget *parent = nullptr);
    std::optional<Client> ales() const { return m_ales; }
    QList<Client> listati() const { return m_listati; }
    QListWidget *lista() const { return m_list; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    QList<Client> m_clienti, m_listati;
    std::optional<TipPersoana> m_tip;
    std::optional<Client> m_ales;
    QLineEdit *m_search;
    QList<QPushButton *> m_chips;
    QListWidget *m_list;
    QLabel *m_empty;
};

// The picker over `parent`; the chosen client, none when cancelled.
QCoro::Task<std::optional<Client>> _pickerClient(QWidget *parent, QList<Client> clienti);

// What the dialog collects.
struct GenerareIntrare {
    TemplatePersonal tpl;
    Generare::Impartire impartire;
    bool cuClient = false;
    QList<Client> clienti;
};

class GenerareDialog : public QDialog {
    Q_OBJECT
public:
    GenerareDialog(GenerareIntrare in, const QDate &azi, QWidget *parent = nullptr);
    // The typed text of every field to type, by name.
    QMap<QString, QString> tastate() const;
    QString titlu() const;
    QString observatiiTastate() const;
    QDate dataDocument() const;
    const std::optional<Client> &client() const { return m_client; }
    // Pours a chosen client's non-empty values into the fields to type.
    void aplicaClient(const Client &c);

private:
    void showClient();
    void tryAccept();
    GenerareIntrare m_in;
    QMap<QString, QPlainTextEdit *> m_fields;
    std::optional<Client> m_client;
    QWidget *m_clientCard = nullptr;
    QLabel *m_clientNote = nullptr, *m_clientName = nullptr, *m_clientSub = nullptr, *m_clientIcon = nullptr;
    QPushButton *m_pick = nullptr;
    QPlainTextEdit *m_titlu;
    QLabel *m_titluError;
    DateField *m_data;
    QPlainTextEdit *m_obs;
};

// The whole flow of one "Folosește" press; messages go to `bar` while `page` lives.
QCoro::Task<void> _foloseste(QWidget *page, MessageBar *bar, AppContext &ctx, ContracteAdminService &admin, TemplatePersonal t);

} // namespace Contracte
