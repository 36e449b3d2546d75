#pragma once
// One staff member and one day, optionally one hour of that day's
// timetable, and a reason: the dialog of the assisted signature and of the
// intervention, which differ in texts, colour and request. The hours load
// for each new choice of staff member or day; a list that arrives for an
// earlier choice is dropped. When the hours cannot be loaded the dialog
// says so and offers a retry: until the hours are there (or the user picks
// the whole day himself) it cannot be confirmed, so a failed load never
// reads as a day without hours. The confirmation sends the use's request
// with the dialog open and waiting; a refusal shows inside it with every
// choice as made, and only a success closes it. Closing it with a choice
// made or a reason typed asks first.
#include <boost/json.hpp>

#include "core/net/latest_request.h"
#include "ui/unsaved_changes.h"
#include "ui/widgets/dialog_save.h"

#include <QDate>
#include <QCoroTask>

#include <functional>
#include <optional>

class AppContext;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class CadruDataDialog : public SavingDialog, public UnsavedChanges {
    Q_OBJECT
public:
    enum class Folosire { Semnatura, Interventie };
    struct Rezultat {
        QString cnp;
        QString data;   // yyyy-MM-dd
        QString motiv;  // trimmed
        QString idOrar; // "0" for the whole day
    };

    CadruDataDialog(AppContext &ctx, const boost::json::array &cadre, Folosire use, QWidget *parent = nullptr);

    // The use's request for a confirmed result: none once the server took
    // it, else the failure's text.
    using Trimite = std::function<QCoro::Task<std::optional<QString>>(Rezultat)>;

    // Shows the dialog (not blocking the caller's event loop), sends each
    // confirmed result through `trimite` while it stays open, and gives the
    // result the server took once it closed; none when cancelled or closed
    // otherwise.
    static QCoro::Task<std::optional<Rezultat>> ask(QWidget *parent, AppContext &ctx, boost::json::array cadre,
                                                    Folosire use, Trimite trimite);

    std::optional<Rezultat> rezultat() const { return m_rezultat; }
    void alegeCadru(int index); // an index of the staff drop-down (0 = none)
    void alegeZi(const QDate &zi);
    bool loadingOre() const { return m_loading; }
    bool oreEsuate() const { return m_failed; }
    QPushButton *confirmButton() const { return m_ok; }
    QComboBox *oreBox() const { return m_ore; }
    bool hasUnsavedChanges() const override;
    void reject() override;

    QCoro::Task<void> incarcaOre();

private:
    AppContext &m_ctx;
    Folosire m_use;
    RequestGeneration m_loads;
    QString m_cnp;
    QDate m_zi;
    QList<boost::json::object> m_randuri;
    bool m_loading = false;
    bool m_failed = false;
    qint64 m_idOrar = 0;
    std::optional<Rezultat> m_rezultat;
    QComboBox *m_cadru;
    QPushButton *m_ziBtn;
    QProgressBar *m_progres;
    QWidget *m_oreRow;
    QComboBox *m_ore;
    QLabel *m_hint;
    QPushButton *m_retry;
    QPlainTextEdit *m_motiv;
    QPushButton *m_ok;

    void refresh();
    void confirma();
};
